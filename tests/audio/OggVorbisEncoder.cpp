/*
 * Encodes float samples into an Ogg Vorbis stream held in memory, using libvorbis and libogg. The
 * three header packets go out first; then the audio is fed in chunks, and each finished block
 * becomes packets, the packets become pages, and the pages are appended to the result. A final
 * write of zero frames ends the stream, after which the last pages are flushed and the library
 * state is freed.
 */
#include "audio/OggVorbisEncoder.h"

#include <cstdlib>
#include <vorbis/vorbisenc.h>

namespace fr
{
namespace
{

// A page merely points into the stream's own buffers, which later libogg calls reuse, so its bytes
// are copied at once, header before body.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<std::uint8_t> EncodeOggVorbis(std::span<const float> interleaved, int channels, int sampleRate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Quality 0.5 on a scale from -0.1 to 1. This has to fill in info before vorbis_analysis_init
    // reads it.
    vorbis_encode_init_vbr(&info, channels, sampleRate, 0.5f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<std::uint8_t> out;
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing, unlike ogg_stream_pageout, does not wait for a full page. The format wants the
    // first audio packet to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        Append(out, page);
    }

    // Samples left over after the last full frame are dropped by the division.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t ChunkFrames = 1024;
    for (std::size_t start = 0;; start += ChunkFrames)
    {
        // 2500 frames are fed as 1024, 1024, 452 and then 0; empty input goes straight to 0.
        const std::size_t count = start < frames ? std::min(ChunkFrames, frames - start) : 0;
        if (count > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
            {
                for (int c = 0; c < channels; ++c)
                {
                    buffer[c][i] = interleaved[(start + i) * static_cast<std::size_t>(channels) +
                                               static_cast<std::size_t>(c)];
                }
            }
        }
        // A count of zero tells libvorbis that the input has ended. That is why the loop makes one
        // more pass after the last samples, and why it breaks only after draining the blocks.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    Append(out, page);
                }
            }
        }
        if (count == 0)
        {
            break;
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        Append(out, page);
    }
    // The block and the DSP state are cleared before info, because the DSP state keeps a pointer
    // to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace fr
