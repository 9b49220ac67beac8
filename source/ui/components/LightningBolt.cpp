#include "LightningBolt.h"

#include "Palette.h"

#include <array>
#include <cmath>

namespace LightningBolt
{
namespace
{
// How far a bolt may wander from its straight line at `t` along it: 0 at both ends, 1 in the
// middle. Its pi is rounded to six digits: the exact value would move pixels of every bolt, and
// bolts are compared picture for picture.
float bulgeAlong(float t)
{
    constexpr float roundedPi = 3.14159f;
    return std::sin(roundedPi * t);
}

// Each main bolt is three strokes on top of each other: a wide soft glow, a pale body and a
// thin white core. widthFactor makes the strong bolt's outer arms heavier than its inner ones.
void strokeMainPath(StrokeSink& sink, const juce::Path& path, float widthFactor)
{
    const juce::PathStrokeType::JointStyle curved = juce::PathStrokeType::curved;
    const juce::PathStrokeType::EndCapStyle rounded = juce::PathStrokeType::rounded;

    sink.stroke(path, juce::PathStrokeType(6.0f * widthFactor, curved, rounded), Palette::boltGlow, 0.35f);
    sink.stroke(path, juce::PathStrokeType(2.2f * widthFactor, curved, rounded), Palette::boltBody, 0.85f);
    sink.stroke(path, juce::PathStrokeType(0.9f * widthFactor), juce::Colours::white, 1.0f);
}

void strokeBranch(StrokeSink& sink, const juce::Path& path, float alpha, float width)
{
    sink.stroke(path, juce::PathStrokeType(width), Palette::boltBranch, alpha);
}

// Draws each stroke at once, its alpha scaled by the intensity.
struct DrawingSink : StrokeSink
{
    DrawingSink(juce::Graphics& graphics, float strokeIntensity) : g(graphics), intensity(strokeIntensity) {}

    void stroke(const juce::Path& path, const juce::PathStrokeType& type, juce::Colour colour,
                float alphaAtFullBrightness) override
    {
        g.setColour(colour.withAlpha(alphaAtFullBrightness * intensity));
        g.strokePath(path, type);
    }

    juce::Graphics& g;
    const float intensity;
};

// Signed unit float in -1..1; one draw.
float nextSigned(juce::Random& random)
{
    return 2.0f * random.nextFloat() - 1.0f;
}
} // namespace

void drawFlash(juce::Graphics& g, const Strike& strike, int kind)
{
    const auto area = strike.area;
    const float intensity = strike.intensity;
    const bool strong = kind == 2;

    // Brightest at the top, gone at the target's bottom edge; the strong bolt also lights the whole area.
    const float targetBottom = strike.target.getBottom();
    g.setGradientFill(juce::ColourGradient(Palette::boltFlash.withAlpha((strong ? 0.34f : 0.22f) * intensity),
                                           area.getCentreX(), 0.0f, Palette::boltGlow.withAlpha(0.0f),
                                           area.getCentreX(), targetBottom, false));
    g.fillRect(area.getX(), area.getY(), area.getWidth(), juce::jmax(targetBottom, 0.0f));

    if (strong)
    {
        g.setColour(Palette::boltBody.withAlpha(0.1f * intensity));
        g.fillRect(area);
    }
}

void drawStrong(juce::Graphics& g, const Strike& strike, juce::Random& random)
{
    DrawingSink sink(g, strike.intensity);
    traceStrong(sink, strike, random);
}

void drawOrdinary(juce::Graphics& g, const Strike& strike, int kind, int seed, juce::Random& random)
{
    DrawingSink sink(g, strike.intensity);
    traceOrdinary(sink, strike, kind, seed, random);
}

void traceStrong(StrokeSink& sink, const Strike& strike, juce::Random& random)
{
    const auto area = strike.area;
    const auto target = strike.target;
    const float w = area.getWidth();
    const float h = area.getHeight();

    const juce::Point<float> aim{target.getX() + target.getWidth() * 0.5f,
                                 target.getY() + target.getHeight() * 0.28f};

    // One start per arm, on or just outside the edges; one draw each, in this order.
    std::array<juce::Point<float>, 8> starts;
    starts[0] = {(0.02f + 0.1f * random.nextFloat()) * w, -4.0f};
    starts[1] = {(0.88f + 0.1f * random.nextFloat()) * w, -4.0f};
    starts[2] = {-4.0f, (0.18f + 0.22f * random.nextFloat()) * h};
    starts[3] = {w + 4.0f, (0.18f + 0.22f * random.nextFloat()) * h};
    starts[4] = {-4.0f, (0.55f + 0.3f * random.nextFloat()) * h};
    starts[5] = {w + 4.0f, (0.55f + 0.3f * random.nextFloat()) * h};
    starts[6] = {(0.25f + 0.15f * random.nextFloat()) * w, -4.0f};
    starts[7] = {(0.6f + 0.15f * random.nextFloat()) * w, -4.0f};

    for (size_t k = 0; k < starts.size(); ++k)
    {
        juce::Point<float> end;
        end.x = aim.x + nextSigned(random) * 10.0f;
        end.y = aim.y + nextSigned(random) * 6.0f;

        const auto toStart = starts[k] - end;
        const float length = toStart.getDistanceFromOrigin();
        // A start on top of the end point has no direction; the arm then collapses to a point.
        const juce::Point<float> along = length > 0.0f ? toStart / length : juce::Point<float>();
        const juce::Point<float> normal =
            length > 0.0f ? juce::Point<float>(-toStart.y, toStart.x) / length : juce::Point<float>();

        juce::Path mainPath;
        mainPath.startNewSubPath(end);
        const int segments = random.nextInt(5) + 9;

        for (int j = 1; j <= segments; ++j)
        {
            const float t = static_cast<float>(j) / static_cast<float>(segments);
            const float offset = bulgeAlong(t) * nextSigned(random) * 22.0f;
            const auto point = end + toStart * t + normal * offset;
            mainPath.lineTo(point);

            if ((j == segments / 3 || j == 2 * segments / 3) && random.nextFloat() < 0.75f)
            {
                const float side = random.nextBool() ? 1.0f : -1.0f;
                auto tip = point;
                juce::Path branch;
                branch.startNewSubPath(tip);

                for (int n = 0; n < 4; ++n)
                {
                    tip.x += (14.0f * random.nextFloat() + 8.0f) * side * normal.x + 16.0f * along.x;
                    tip.y += (14.0f * random.nextFloat() + 8.0f) * side * normal.y + 16.0f * along.y;
                    branch.lineTo(tip);
                }

                strokeBranch(sink, branch, 0.6f, 1.3f);
            }
        }

        strokeMainPath(sink, mainPath, k < 6 ? 1.15f : 0.85f);
    }
}

void traceOrdinary(StrokeSink& sink, const Strike& strike, int kind, int seed, juce::Random& random)
{
    const auto area = strike.area;
    const auto target = strike.target;

    // C++ '%' keeps the sign of the seed, so a negative odd seed gives one bolt fewer.
    const int count = (kind == 1 ? 3 : 2) + seed % 2;
    if (count <= 0)
        return;

    const float centreX = target.getX() + target.getWidth() * 0.5f;
    const float endRow = target.getY() + target.getHeight() * 0.3f - 6.0f;

    for (int k = 0; k < count; ++k)
    {
        const float endX = centreX + nextSigned(random) * target.getWidth() * 0.35f;

        float startX = 0.0f;
        float amplitude = 0.0f;

        if (kind == 1 && k > 0)
        {
            // Extra bolts of kind 1 come down near the panel's left or right side.
            const bool nearLeft = random.nextBool();
            startX = area.getX() + area.getWidth() * (0.14f * random.nextFloat() + (nearLeft ? 0.06f : 0.8f));
            amplitude = 20.0f;
        }
        else
        {
            startX = endX + nextSigned(random) * target.getWidth() * 0.9f;
            amplitude = 14.0f;
        }

        juce::Path mainPath;
        mainPath.startNewSubPath(startX, -4.0f);
        float px = startX;
        float py = -4.0f;

        const int segments = random.nextInt(4) + 7;
        const int branchStep = segments / 2 + 1;

        for (int j = 1; j <= segments; ++j)
        {
            const float t = static_cast<float>(j) / static_cast<float>(segments);
            px = px + (endX - px) * t + (1.0f - 0.5f * t) * nextSigned(random) * amplitude;
            py = py + (endRow - py) * t + nextSigned(random) * 4.0f;
            mainPath.lineTo(px, py);

            if (j == branchStep && random.nextFloat() < 0.8f)
            {
                juce::Point<float> tip{px, py};
                juce::Path branch;
                branch.startNewSubPath(tip);

                for (int n = 0; n < 3; ++n)
                {
                    tip.x += nextSigned(random) * 26.0f;
                    tip.y += 14.0f * random.nextFloat() + 10.0f;
                    branch.lineTo(tip);
                }

                strokeBranch(sink, branch, 0.55f, 1.2f);
            }
        }

        strokeMainPath(sink, mainPath, 1.0f);
    }
}
} // namespace LightningBolt
