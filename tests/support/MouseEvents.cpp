/*
 * Builds mouse events on the desktop's main mouse source so tests can call a component's handlers
 * directly; pressAt is mouseEvent with leftButton and no extra flags.
 */
#include "support/MouseEvents.h"

namespace testing_support
{
juce::MouseEvent mouseEvent(juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods,
                            int numberOfClicks, bool wasDragged)
{
    const auto now = juce::Time::getCurrentTime();
    // The component is both event and originator, and the position and timestamp double as the
    // mouse-down ones, so the event reads as a press that has not moved.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now,
                            numberOfClicks, wasDragged);
}

juce::ModifierKeys leftButton(int extraFlags)
{
    return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | extraFlags);
}

juce::ModifierKeys rightButton(int extraFlags)
{
    return juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier | extraFlags);
}

juce::MouseEvent pressAt(juce::Component& component, juce::Point<float> position)
{
    return mouseEvent(component, position, leftButton());
}
} // namespace testing_support
