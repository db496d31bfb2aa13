// SPDX-License-Identifier: BSL-1.0
// Float samples to the data of a 16-bit WAV file with toPcm16: a tone, with
// one sample over full scale and one NaN, as a mixer's bus can hold. Each
// sample becomes lrint(x * 32768) saturated to [-32768, 32767], 0 for a NaN,
// the same bits on every target. With a file name, writes the file.
#include <Stdlib/Intrinsics>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace SI = Stdlib::Intrinsics;

namespace {

void put16(std::vector<unsigned char> &out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8 & 0xFF));
}
void put32(std::vector<unsigned char> &out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A mono 16-bit WAV file: the RIFF header, then the samples, little-endian.
std::vector<unsigned char> wav(const std::vector<std::int16_t> &samples, std::uint32_t rate)
{
    const auto bytes = static_cast<std::uint32_t>(2 * samples.size());
    std::vector<unsigned char> out;
    for (char c : {'R', 'I', 'F', 'F'})
        out.push_back(static_cast<unsigned char>(c));
    put32(out, 36 + bytes);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
        out.push_back(static_cast<unsigned char>(c));
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // one channel
    put32(out, rate);
    put32(out, 2 * rate); // bytes a second
    put16(out, 2);        // bytes a frame
    put16(out, 16);       // bits a sample
    for (char c : {'d', 'a', 't', 'a'})
        out.push_back(static_cast<unsigned char>(c));
    put32(out, bytes);
    for (std::int16_t s : samples)
        put16(out, static_cast<unsigned>(static_cast<std::uint16_t>(s)));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const std::uint32_t rate = 48000;
    std::vector<float> tone(rate / 100); // 10 ms of 440 Hz at half scale
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5F * static_cast<float>(
                             std::sin(6.283185307179586 * 440.0 * static_cast<double>(i) / rate));
    tone[100] = 1.5F;                                    // over full scale: 32767
    tone[101] = -1.0F;                                   // full scale: -32768
    tone[102] = std::numeric_limits<float>::quiet_NaN(); // silence: 0

    std::vector<std::int16_t> samples(tone.size());
    SI::toPcm16(tone.data(), samples.data(), tone.size());
    const std::vector<unsigned char> file = wav(samples, rate);

    int wrong = 0;
    if (samples[100] != 32767 || samples[101] != -32768 || samples[102] != 0)
        ++wrong;
    // Back to float and to 16 bits again: every sample is itself.
    std::vector<float> back(samples.size());
    std::vector<std::int16_t> again(samples.size());
    SI::fromPcm16(samples.data(), back.data(), samples.size());
    SI::toPcm16(back.data(), again.data(), back.size());
    if (again != samples || file.size() != 44 + 2 * samples.size())
        ++wrong;
    std::printf("%lu samples, %lu bytes of WAV; 1.5 -> %d, -1 -> %d, NaN -> %d\n",
                static_cast<unsigned long>(samples.size()), static_cast<unsigned long>(file.size()),
                samples[100], samples[101], samples[102]);

    if (argc > 1) {
        std::FILE *out = std::fopen(argv[1], "wb");
        if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size() ||
            std::fclose(out) != 0) {
            std::printf("cannot write %s\n", argv[1]);
            return 1;
        }
    }
    return wrong == 0 ? 0 : 1;
}
