#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The encoding of one entry of a universe's exact history: a frame, told as its difference from
// the frame stored before it, and how long it stood unchanged.
//
//   bytes 0-3   time of the frame (universe clock, ms)
//   bytes 4-7   time of the last identical frame that followed it (equal to the first when none)
//   bytes 8-9   frames the entry stands for (1 .. 65535)
//   bytes 10-11 runs of changed words
//   per run     first word (0 .. 63) and word count (1 .. 64), one byte each
//   then        the changed words, 8 bytes each: the frame XOR the frame before it
//
// Being an XOR, one entry turns the frame before it into its own and its own back into the one
// before, so the history is read from the newest frame backwards and folded from its oldest
// frame forwards with the same bytes. Fields are host order; the bytes never leave the program.
namespace krUniverseHistoryRecord
{
constexpr int kChannels = 512;
constexpr int kWords = kChannels / 8;
constexpr size_t kHeaderBytes = 12;
// Alternate changed and unchanged words give the most runs.
constexpr size_t kMaxBytes = kHeaderBytes + 2 * (kWords / 2) + kChannels;

struct Header
{
    uint32_t firstTime;
    uint32_t lastTime;
    uint16_t frames;
    uint16_t runs;
};

inline Header ReadHeader(const uint8_t* record)
{
    Header header{};
    std::memcpy(&header.firstTime, record, 4);
    std::memcpy(&header.lastTime, record + 4, 4);
    std::memcpy(&header.frames, record + 8, 2);
    std::memcpy(&header.runs, record + 10, 2);
    return header;
}

inline void WriteHeader(uint8_t* record, const Header& header)
{
    std::memcpy(record, &header.firstTime, 4);
    std::memcpy(record + 4, &header.lastTime, 4);
    std::memcpy(record + 8, &header.frames, 2);
    std::memcpy(record + 10, &header.runs, 2);
}

// The bytes of the entry at record, from its runs.
inline size_t Size(const uint8_t* record)
{
    const Header header = ReadHeader(record);
    const uint8_t* run = record + kHeaderBytes;
    size_t words = 0;
    for (unsigned int i = 0; i < header.runs; ++i)
        words += run[2 * i + 1];
    return kHeaderBytes + 2 * size_t{header.runs} + 8 * words;
}

// frame ^= the entry's changed words from firstWord up to (not including) endWord: the frame
// before it becomes its own, or back, in those words; the others are left as they are.
inline void ApplyWords(const uint8_t* record, uint8_t* frame, int firstWord, int endWord)
{
    const Header header = ReadHeader(record);
    const uint8_t* run = record + kHeaderBytes;
    const uint8_t* change = run + 2 * size_t{header.runs};
    for (unsigned int i = 0; i < header.runs; ++i)
    {
        const int start = run[2 * i];
        const int count = run[2 * i + 1];
        const int from = start > firstWord ? start : firstWord;
        const int to = start + count < endWord ? start + count : endWord;
        for (int b = 8 * from; b < 8 * to; ++b)
            frame[b] ^= change[b - 8 * start];
        change += 8 * size_t(count);
    }
}

// frame ^= the entry's changed words: the frame before it becomes its own, or back.
inline void Apply(const uint8_t* record, uint8_t* frame)
{
    ApplyWords(record, frame, 0, kWords);
}
} // namespace krUniverseHistoryRecord
