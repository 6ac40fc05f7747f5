#pragma once

// How much of a rendering differs from another of the same face at the same device size, in a
// way that forgives what two faithful renderings differ by: edges and glyphs a pixel apart, and
// glyphs hinted at another size. Both are averaged over small square blocks, and each block is
// matched with the other image's block up to a pixel away; a block differs when some colour
// channel's average still differs by more than a few levels. A shadow drawn as a hard box darkens
// a band beside every key, and a missing key changes every block it covered: either makes many
// blocks differ, while faithful renderings differ in a few blocks along edges and in glyphs.

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace image_difference {

constexpr int kBlock = 3;     // device pixels on a side
constexpr int kReach = 1;     // how far a block may lie from its match, in device pixels
constexpr int kLevels = 4;    // of 255: a block differs beyond this
constexpr double kShare = 8;  // percent of blocks that may differ

struct Figures {
    double differingShare = 0;  // percent of blocks that differ
    double worstBlock = 0;      // the largest difference of one block, in levels
};

namespace detail {

struct Sums {
    long channel[4] = {};
};

inline Sums blockSums(const QImage& image, int left, int top) {
    Sums sums;
    for (int y = top; y < top + kBlock; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = left; x < left + kBlock; ++x) {
            sums.channel[0] += qRed(row[x]);
            sums.channel[1] += qGreen(row[x]);
            sums.channel[2] += qBlue(row[x]);
            sums.channel[3] += qAlpha(row[x]);
        }
    }
    return sums;
}

inline double levelsApart(const Sums& a, const Sums& b) {
    long largest = 0;
    for (int c = 0; c < 4; ++c) largest = std::max(largest, std::labs(a.channel[c] - b.channel[c]));
    return double(largest) / (kBlock * kBlock);
}

}  // namespace detail

// Over the area both cover: their sizes may differ by a rounded pixel.
inline Figures between(const QImage& a, const QImage& b) {
    const QImage first = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = std::min(first.width(), second.width());
    const int height = std::min(first.height(), second.height());
    Figures figures;
    int blocks = 0;
    int differing = 0;
    for (int top = kReach; top + kBlock + kReach <= height; top += kBlock) {
        for (int left = kReach; left + kBlock + kReach <= width; left += kBlock) {
            const detail::Sums here = detail::blockSums(first, left, top);
            double nearest = 255;
            for (int dy = -kReach; dy <= kReach; ++dy)
                for (int dx = -kReach; dx <= kReach; ++dx)
                    nearest = std::min(
                        nearest, detail::levelsApart(here, detail::blockSums(second, left + dx, top + dy)));
            figures.worstBlock = std::max(figures.worstBlock, nearest);
            differing += nearest > kLevels ? 1 : 0;
            ++blocks;
        }
    }
    figures.differingShare = blocks > 0 ? 100.0 * differing / blocks : 0;
    return figures;
}

}  // namespace image_difference
