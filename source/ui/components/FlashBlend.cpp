#include "ui/components/FlashBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace FlashBlend
{
int extraAlphaFor(int alpha)
{
    // A fully covered run of the clip scales the image's opacity by 255/256 first; from 0xfe up the
    // renderer blends without the extra factor.
    const int level = (255 * (juce::jlimit(0, 255, alpha) + 1)) >> 8;
    return level < 0xfe ? level : 256;
}

namespace
{
// JUCE's premultiplied blend on one pixel: two channels at a time, each in its own 16 bits.
inline juce::uint32 maskChannels(juce::uint32 x)
{
    return (x >> 8) & 0x00ff00ffu;
}

inline juce::uint32 clampChannels(juce::uint32 x)
{
    return (x | (0x01000100u - maskChannels(x))) & 0x00ff00ffu;
}

inline juce::uint32 blendPixel(juce::uint32 under, juce::uint32 over, juce::uint32 extraAlpha)
{
    const juce::uint32 rb = maskChannels(extraAlpha * (over & 0x00ff00ffu));
    const juce::uint32 ag = maskChannels(extraAlpha * ((over >> 8) & 0x00ff00ffu));
    const juce::uint32 keep = 0x100u - (ag >> 16);
    const juce::uint32 outRb = clampChannels(rb + maskChannels((under & 0x00ff00ffu) * keep));
    const juce::uint32 outAg = clampChannels(ag + maskChannels(((under >> 8) & 0x00ff00ffu) * keep));
    return outRb | (outAg << 8);
}

#if defined(__SSE2__)
// The same arithmetic on two pixels widened to eight 16-bit channels: every product fits in 16 bits
// (at most 255 x 256), and packing back saturates at 255 as the clamp does.
inline __m128i blendTwoPixels(__m128i under, __m128i over, __m128i extraAlpha)
{
    const __m128i scaled = _mm_srli_epi16(_mm_mullo_epi16(over, extraAlpha), 8);
    // Each pixel's alpha (its fourth channel) in all four of its channels.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(scaled, 0xff), 0xff);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(0x100), alpha);
    return _mm_add_epi16(scaled, _mm_srli_epi16(_mm_mullo_epi16(under, keep), 8));
}
#endif

void blendRow(const juce::uint32* under, const juce::uint32* over, juce::uint32* dest, int width,
              juce::uint32 extraAlpha)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i extra = _mm_set1_epi16(static_cast<short>(extraAlpha));
    for (; x + 4 <= width; x += 4)
    {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + x));
        const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + x));
        const __m128i low = blendTwoPixels(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(o, zero), extra);
        const __m128i high = blendTwoPixels(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(o, zero), extra);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < width; ++x)
        dest[x] = blendPixel(under[x], over[x], extraAlpha);
}
} // namespace

void blend(const juce::Image& under, const juce::Image& over, juce::Image& dest, juce::Rectangle<int> area,
           int alpha)
{
    jassert(under.getFormat() == juce::Image::ARGB && over.getFormat() == juce::Image::ARGB &&
            dest.getFormat() == juce::Image::ARGB);
    area = area.getIntersection(under.getBounds())
               .getIntersection(over.getBounds())
               .getIntersection(dest.getBounds());
    if (area.isEmpty())
        return;

    const juce::Image::BitmapData underData(under, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData overData(over, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData destData(dest, juce::Image::BitmapData::writeOnly);
    const auto extraAlpha = static_cast<juce::uint32>(extraAlphaFor(alpha));

    for (int y = area.getY(); y < area.getBottom(); ++y)
        blendRow(reinterpret_cast<const juce::uint32*>(underData.getPixelPointer(area.getX(), y)),
                 reinterpret_cast<const juce::uint32*>(overData.getPixelPointer(area.getX(), y)),
                 reinterpret_cast<juce::uint32*>(destData.getPixelPointer(area.getX(), y)), area.getWidth(),
                 extraAlpha);
}
} // namespace FlashBlend
