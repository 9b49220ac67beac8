/*
 * Embeds the processor's editor in the host's parent window and keeps the window's size in step
 * with the editor, the host's resize feature and the scale factor. It also reports parameter
 * changes to the host's control ports. On each idle it runs the pending JUCE messages, then
 * compares every parameter with the value the window last saw and the value portEvent recorded for
 * the host. It writes a port only when the value differs from both. resizingForHost stops a resize
 * that came from the host from being asked of the host again.
 */
#include "lv2/Lv2Ui.h"

#include "lv2/Lv2PortLayout.h"
#include "processor/JittleAudioProcessor.h"

#include <cmath>
#include <cstring>
#include <limits>

Lv2Ui::Lv2Ui(JittleAudioProcessor& processorToShow, LV2UI_Write_Function writeFunction,
             LV2UI_Controller hostController, void* parentWindow, const LV2UI_Resize* resizeFeature,
             std::optional<float> scale)
    : processor(processorToShow), write(writeFunction), controller(hostController), hostResize(resizeFeature),
      scaleFactor(scale), editor(processor.createEditorIfNeeded())
{
    // NaN equals nothing, so the first pass treats every parameter as changed and every port value
    // as not yet known to the host.
    seen.fill(std::numeric_limits<float>::quiet_NaN());
    hostHolds.fill(std::numeric_limits<float>::quiet_NaN());
    // Without an editor the window stays empty and off the desktop, and every later method checks
    // for this.
    if (editor == nullptr)
        return;
    setSize(editor->getWidth(), editor->getHeight());
    addAndMakeVisible(*editor);
    setOpaque(true);
    // Hidden and taken off the desktop first, so that addToDesktop makes its peer anew as a child
    // of the host's parent window.
    setVisible(false);
    removeFromDesktop();
    addToDesktop(0, parentWindow);
    editor->addComponentListener(this);
    setVisible(true);
    // The scale is applied before the host is asked for a size, so the size asked for is the
    // scaled one.
    editor->setScaleFactor(scaleFactor.value_or(1.0f));
    askHostForEditorSize();
}

Lv2Ui::~Lv2Ui()
{
    if (editor != nullptr)
    {
        // The listener is removed and the processor told before the editor is destroyed, so
        // neither keeps a pointer to it.
        editor->removeComponentListener(this);
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }
    removeFromDesktop();
}

LV2UI_Widget Lv2Ui::widget()
{
    return reinterpret_cast<LV2UI_Widget>(getWindowHandle());
}

float Lv2Ui::valueOf(int parameterIndex) const
{
    const auto* parameter = processor.apvts.getParameter(ParameterTable::rows[size_t(parameterIndex)].id);
    return parameter->convertFrom0to1(parameter->getValue());
}

void Lv2Ui::portEvent(uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer)
{
    const int index = Lv2PortLayout::parameterOfPort(port);
    // Format 0 is a plain float control value. Ports that are not parameters and malformed buffers
    // are ignored.
    if (index < 0 || format != 0 || bufferSize != sizeof(float) || buffer == nullptr)
        return;
    float value = 0.0f;
    std::memcpy(&value, buffer, sizeof value);
    if (!std::isfinite(value))
        return;
    // As the parameter will hold it: clamped and snapped to its steps.
    const auto* parameter = processor.apvts.getParameter(ParameterTable::rows[size_t(index)].id);
    const auto& range = parameter->getNormalisableRange();
    // Put through the same conversions as valueOf, so that an equal value compares exactly equal
    // in tellHostOfChangedParameters.
    hostHolds[size_t(index)] =
        parameter->convertFrom0to1(parameter->convertTo0to1(juce::jlimit(range.start, range.end, value)));
}

void Lv2Ui::tellHostOfChangedParameters()
{
    for (int index = 0; index < ParameterTable::numParameters; ++index)
    {
        const float value = valueOf(index);
        auto& lastSeen = seen[size_t(index)];
        if (value == lastSeen)
            continue;
        lastSeen = value;
        // The window's first look finds every value the host does not hold (an older session leaves
        // the ports at their defaults while the state sets the parameters), and tells the host of it.
        if (value == hostHolds[size_t(index)] || write == nullptr)
            continue;
        hostHolds[size_t(index)] = value;
        write(controller, Lv2PortLayout::portOfParameter(index), sizeof(float), 0, &value);
    }
}

int Lv2Ui::idle()
{
    // Messages run first, so changes they make to parameters reach the host in this same idle.
    messages.dispatchPending();
    tellHostOfChangedParameters();
    return 0;
}

int Lv2Ui::resizeTo(int width, int height)
{
    // Keeps the editor's resize, which follows from this setSize, from asking the host for a size
    // in turn.
    const juce::ScopedValueSetter<bool> scope(resizingForHost, true);
    setSize(width, height);
    return 0;
}

void Lv2Ui::setScaleFactor(float scale)
{
    scaleFactor = scale;
    if (editor != nullptr)
        editor->setScaleFactor(scale);
    askHostForEditorSize();
}

void Lv2Ui::resized()
{
    const juce::ScopedValueSetter<bool> scope(resizingForHost, true);
    if (editor != nullptr)
    {
        // Takes the window's bounds into the editor's own coordinates, undoing its scale: an
        // 800x600 window at scale 2 gives the editor 400x300.
        const auto area = editor->getLocalArea(this, getLocalBounds());
        editor->setBoundsConstrained({area.getWidth(), area.getHeight()});
    }
}

void Lv2Ui::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void Lv2Ui::componentMovedOrResized(juce::Component&, bool, bool wasResized)
{
    // Only a resize the editor makes by itself asks the host for a new size.
    if (!resizingForHost && wasResized)
        askHostForEditorSize();
}

void Lv2Ui::askHostForEditorSize()
{
    if (editor == nullptr)
        return;
    const auto bounds = getLocalArea(editor.get(), editor->getLocalBounds());
    if (hostResize != nullptr && hostResize->ui_resize != nullptr)
        hostResize->ui_resize(hostResize->handle, bounds.getWidth(), bounds.getHeight());
    // The window takes the editor's scaled size whether or not the host offers resizing.
    setSize(bounds.getWidth(), bounds.getHeight());
    repaint();
}
