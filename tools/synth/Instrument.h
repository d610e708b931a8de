#pragma once

#include "synth/Note.h"
#include "synth/Timing.h"

#include <vector>

namespace fr::synth
{

// Something that turns a part's notes into sound. The output is one loop long: whatever rings on
// past the end is folded back onto the start, so the loop joins seamlessly.
class Instrument
{
public:
    virtual ~Instrument() = default;

    virtual void RenderPart(const std::vector<Note>& notes, const Timing& timing,
                            std::vector<float>& out) const = 0;
};

// An instrument whose notes sound independently of one another, each rendered on its own.
class NoteInstrument : public Instrument
{
public:
    void RenderPart(const std::vector<Note>& notes, const Timing& timing,
                    std::vector<float>& out) const override;

protected:
    // Appends one note, from its start until it has died away, to `voice` (which starts empty).
    virtual void RenderNote(const Note& note, float gateSeconds, std::vector<float>& voice) const = 0;

    // Longest tail any note may have; a safety net against a patch that never decays.
    static constexpr float MaxNoteSeconds = 12.0f;
};

// Adds `source` into `out` starting at `start`, wrapping round the end of the loop.
void AddWrapped(const std::vector<float>& source, int64_t start, std::vector<float>& out);

} // namespace fr::synth
