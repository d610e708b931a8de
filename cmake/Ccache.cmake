# Use ccache when the machine has it: warm rebuilds take a fraction of a cold one.
find_program(FR_CCACHE ccache)
if(FR_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${FR_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${FR_CCACHE}")
endif()
