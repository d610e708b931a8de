/*
 * Renders each note into a scratch voice and adds it to the part, wrapping tails past the end
 * round to the start so that the loop joins up.
 */
#include "synth/Instrument.h"

#include <cstddef>

namespace fr::synth
{

void AddWrapped(const std::vector<float>& source, int64_t start, std::vector<float>& out)
{
    const int64_t size = static_cast<int64_t>(out.size());
    if (size == 0)
    {
        return;
    }
    // The remainder of a negative start is negative in C++, hence the second step: start -3 with
    // size 10 gives 7.
    int64_t index = ((start % size) + size) % size;
    for (const float value : source)
    {
        out[static_cast<size_t>(index)] += value;
        if (++index == size)
        {
            index = 0;
        }
    }
}

void NoteInstrument::RenderPart(const std::vector<Note>& notes, const Timing& timing,
                                std::vector<float>& out) const
{
    std::vector<float> voice;
    for (const Note& note : notes)
    {
        // The renderers append to the voice, so the previous note must be removed first.
        voice.clear();
        RenderNote(note, static_cast<float>(note.length * timing.StepSeconds()), voice);
        AddWrapped(voice, timing.StepToSample(note.step), out);
    }
}

} // namespace fr::synth
