/*
 * Encodes interleaved float samples to an Ogg Vorbis file and decodes such a file back into the
 * same layout. When writing, samples pass from the encoder's analysis buffer into blocks, then
 * packets, then Ogg pages, and only whole pages reach the file. The encoder must be opened first,
 * then given the headers, then the samples. Failures come back as false with a message in error.
 */
#include "synth/OggFile.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace fr::synth
{
namespace
{

using FileHandle = std::unique_ptr<FILE, int (*)(FILE*)>;

bool WritePages(ogg_stream_state& stream, FILE* file, bool isFlush)
{
    ogg_page page;
    // Pageout hands over a page only once enough packets have gathered, while flush forces out
    // whatever is waiting.
    while ((isFlush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0)
    {
        if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) !=
                static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) !=
                static_cast<size_t>(page.body_len))
        {
            return false;
        }
    }
    return true;
}

// Owns libvorbis's encoder state for one file and releases it in the right order.
class VorbisEncoder
{
public:
    VorbisEncoder()
    {
        vorbis_info_init(&m_Info);
        vorbis_comment_init(&m_Comment);
    }
    ~VorbisEncoder()
    {
        // These three are initialised only when Open succeeds, so clearing them after a refused
        // format would touch uninitialised memory. They go before m_Info because the encoder state
        // points to it.
        if (m_isStreamReady)
        {
            ogg_stream_clear(&m_Stream);
            vorbis_block_clear(&m_Block);
            vorbis_dsp_clear(&m_Dsp);
        }
        vorbis_comment_clear(&m_Comment);
        vorbis_info_clear(&m_Info);
    }
    // A copy would free the same libvorbis memory twice, and its m_Dsp would still point into the
    // original object.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    bool Open(const PcmClip& clip, float quality)
    {
        if (vorbis_encode_init_vbr(&m_Info, clip.channels, clip.sampleRate, quality) != 0)
        {
            return false;
        }
        vorbis_comment_add_tag(&m_Comment, "ENCODER", "fr_synth");
        vorbis_analysis_init(&m_Dsp, &m_Info);
        vorbis_block_init(&m_Dsp, &m_Block);
        // A fixed serial number keeps the output identical from build to build.
        ogg_stream_init(&m_Stream, 0x46525331);
        m_isStreamReady = true;
        return true;
    }

    bool WriteHeaders(FILE* file)
    {
        ogg_packet header;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&m_Dsp, &m_Comment, &header, &comments, &codebooks);
        ogg_stream_packetin(&m_Stream, &header);
        ogg_stream_packetin(&m_Stream, &comments);
        ogg_stream_packetin(&m_Stream, &codebooks);
        // Flushing ends the header page here, since Vorbis requires audio to begin on a fresh
        // page.
        return WritePages(m_Stream, file, true);
    }

    bool WriteSamples(const PcmClip& clip, FILE* file)
    {
        constexpr size_t Chunk = 4096;
        const size_t channels = static_cast<size_t>(clip.channels);
        const size_t frames = clip.Frames();
        for (size_t start = 0; start < frames; start += Chunk)
        {
            // The last chunk may be short: 10000 frames go in as 4096, 4096 and 1808.
            const size_t count = std::min(Chunk, frames - start);
            float** buffer = vorbis_analysis_buffer(&m_Dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
            {
                for (size_t c = 0; c < channels; ++c)
                {
                    // The clip interleaves its channels but libvorbis wants one array for each, so
                    // the right sample of stereo frame 5 comes from index 11.
                    buffer[c][i] = clip.samples[(start + i) * channels + c];
                }
            }
            vorbis_analysis_wrote(&m_Dsp, static_cast<int>(count));
            if (!Drain(file))
            {
                return false;
            }
        }
        // A count of zero tells the encoder that the input has ended. It then releases its
        // remaining blocks, which still have to be drained, and the last partly filled page
        // flushed.
        vorbis_analysis_wrote(&m_Dsp, 0);
        return Drain(file) && WritePages(m_Stream, file, true);
    }

private:
    bool Drain(FILE* file)
    {
        while (vorbis_analysis_blockout(&m_Dsp, &m_Block) == 1)
        {
            // No packet is taken here because the bitrate manager supplies them in the inner loop.
            vorbis_analysis(&m_Block, nullptr);
            vorbis_bitrate_addblock(&m_Block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_Dsp, &packet) == 1)
            {
                ogg_stream_packetin(&m_Stream, &packet);
                if (!WritePages(m_Stream, file, false))
                {
                    return false;
                }
            }
        }
        return true;
    }

    vorbis_info m_Info;
    vorbis_comment m_Comment;
    vorbis_dsp_state m_Dsp;
    vorbis_block m_Block;
    ogg_stream_state m_Stream;
    bool m_isStreamReady = false;
};

} // namespace

bool WriteOgg(const std::string& path, const PcmClip& clip, float quality, std::string& error)
{
    // The handle closes the file on every return path. Opening truncates an existing file at once,
    // so a later failure does not bring back the old contents.
    FileHandle file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
    {
        error = "cannot write " + path;
        return false;
    }
    VorbisEncoder encoder;
    if (!encoder.Open(clip, quality))
    {
        error = "the Vorbis encoder refused the clip's format";
        return false;
    }
    if (!encoder.WriteHeaders(file.get()) || !encoder.WriteSamples(clip, file.get()))
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadOgg(const std::string& path, PcmClip& clip, std::string& error)
{
    OggVorbis_File vorbis;
    if (ov_fopen(path.c_str(), &vorbis) != 0)
    {
        error = "cannot open " + path + " as Ogg Vorbis";
        return false;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    clip.channels = info->channels;
    clip.sampleRate = static_cast<int>(info->rate);
    clip.samples.clear();
    bool isOk = true;
    for (;;)
    {
        float** pcm = nullptr;
        int section = 0;
        // A call may return fewer than 4096 frames, so only zero means the end. Negative values
        // report a gap or corrupt data.
        const long frames = ov_read_float(&vorbis, &pcm, 4096, &section);
        if (frames == 0)
        {
            break;
        }
        if (frames < 0)
        {
            error = path + " is damaged";
            // Leaving the loop instead of returning lets ov_clear run. Samples decoded so far stay
            // in the clip.
            isOk = false;
            break;
        }
        for (long i = 0; i < frames; ++i)
        {
            for (int c = 0; c < clip.channels; ++c)
            {
                clip.samples.push_back(pcm[c][i]);
            }
        }
    }
    // This also closes the file that ov_fopen opened.
    ov_clear(&vorbis);
    return isOk;
}

} // namespace fr::synth
