# The game's music, by file name in media/audio/bgm: the title's track, then the courses' in the
# order of EnBgm, which is the order the first stages play them. The synthesiser makes them
# (tools/synth) and the web build fetches them in this order after the title (cmake/WebApp.cmake).
set(fr_music_names Menu TokyoNight Envy_KVR Flower303_KVR Owe_world_KVR RAINBOW_KVR)
