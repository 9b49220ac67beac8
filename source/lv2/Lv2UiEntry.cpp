/*
 * Holds the LV2 UI entry points. They build the window from the host's features and pass port
 * events, idle calls, resizes and options on to Lv2Ui, and every call catches everything. UiHandle
 * owns the Lv2Ui together with the mapped URIDs and storage that the scale-factor option needs.
 * instantiate needs instance-access, a parent window and a matching plug-in URI. urid:map is
 * optional: without it the scale keys stay 0 and never match an option, because every options list
 * ends at key 0.
 */
#include "lv2/Lv2Features.h"
#include "lv2/Lv2Instance.h"
#include "lv2/Lv2Ui.h"
#include "lv2/Lv2Uris.h"

#include <lv2/atom/atom.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstring>

// The window's LV2 entry. As for the plug-in's, nothing thrown inside may reach the host.
namespace
{
// The window and what it needs to answer the host's options (the scale factor).
struct UiHandle
{
    LV2_URID scaleFactorKey = 0, floatType = 0;
    // getOptions points the host at this value, so it has to live as long as the handle does.
    float scaleValue = 1.0f;
    std::unique_ptr<Lv2Ui> ui;
};

UiHandle& handleOf(LV2UI_Handle handle)
{
    return *static_cast<UiHandle*>(handle);
}

std::optional<float> scaleFactorIn(const LV2_Options_Option* options, const UiHandle& handle)
{
    // A null list gives nothing, and a list ends at its first key of 0.
    for (auto* option = options; option != nullptr && option->key != 0; ++option)
        if (option->key == handle.scaleFactorKey && option->type == handle.floatType &&
            option->size == sizeof(float) && option->value != nullptr)
        {
            float scale = 1.0f;
            std::memcpy(&scale, option->value, sizeof scale);
            // A zero, negative or non-finite scale is skipped and the search goes on, so the first
            // usable option wins.
            if (std::isfinite(scale) && scale > 0.0f)
                return scale;
        }
    return std::nullopt;
}

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char*,
                         LV2UI_Write_Function write, LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features)
{
    try
    {
        auto* instance =
            static_cast<Lv2Instance*>(const_cast<void*>(lv2FeatureData(features, LV2_INSTANCE_ACCESS_URI)));
        auto* parent = const_cast<void*>(lv2FeatureData(features, LV2_UI__parent));
        // The URI must be this plug-in's, since the instance-access pointer is cast to
        // Lv2Instance.
        if (instance == nullptr || parent == nullptr || widget == nullptr || pluginUri == nullptr ||
            std::strcmp(pluginUri, Lv2Uris::plugin()) != 0)
            return nullptr;
        // Held in a unique_ptr until the end, so the handle is freed if building the window
        // throws.
        auto handle = std::make_unique<UiHandle>();
        std::optional<float> scale;
        if (const auto* map = static_cast<const LV2_URID_Map*>(lv2FeatureData(features, LV2_URID__map)))
        {
            handle->scaleFactorKey = map->map(map->handle, LV2_UI__scaleFactor);
            handle->floatType = map->map(map->handle, LV2_ATOM__Float);
            scale = scaleFactorIn(
                static_cast<const LV2_Options_Option*>(lv2FeatureData(features, LV2_OPTIONS__options)),
                *handle);
        }
        handle->ui = std::make_unique<Lv2Ui>(
            instance->getProcessor(), write, controller, parent,
            static_cast<const LV2UI_Resize*>(lv2FeatureData(features, LV2_UI__resize)), scale);
        *widget = handle->ui->widget();
        // Ownership passes to the host and comes back in cleanup.
        return handle.release();
    }
    catch (...)
    {
        return nullptr;
    }
}

void cleanup(LV2UI_Handle handle)
{
    try
    {
        delete static_cast<UiHandle*>(handle);
    }
    catch (...)
    {
    }
}

void portEvent(LV2UI_Handle handle, uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer)
{
    try
    {
        handleOf(handle).ui->portEvent(port, bufferSize, format, buffer);
    }
    catch (...)
    {
    }
}

int idle(LV2UI_Handle handle)
{
    try
    {
        return handleOf(handle).ui->idle();
    }
    catch (...)
    {
        return 0;
    }
}

// The resize interface is given with a null handle, so the handle that arrives here is taken to be
// the window's.
int resize(LV2UI_Feature_Handle handle, int width, int height)
{
    try
    {
        return handleOf(handle).ui->resizeTo(width, height);
    }
    catch (...)
    {
        // A result other than 0 tells the host that the resize failed.
        return 1;
    }
}

uint32_t getOptions(LV2_Handle handle, LV2_Options_Option* options)
{
    auto& h = handleOf(handle);
    // Only the scale factor is answered, and only once the window has one. Otherwise the host's
    // entry is left untouched.
    for (auto* option = options; option != nullptr && option->key != 0; ++option)
        if (option->context == LV2_OPTIONS_INSTANCE && option->subject == 0 &&
            option->key == h.scaleFactorKey)
            if (const auto scale = h.ui->getScaleFactor())
            {
                h.scaleValue = *scale;
                option->type = h.floatType;
                option->size = sizeof(float);
                // The value points into the handle, so it stays valid after the call returns.
                option->value = &h.scaleValue;
            }
    return LV2_OPTIONS_SUCCESS;
}

uint32_t setOptions(LV2_Handle handle, const LV2_Options_Option* options)
{
    try
    {
        auto& h = handleOf(handle);
        // A new scale rescales the editor, and the window then asks the host for a matching size.
        if (const auto scale = scaleFactorIn(options, h))
            h.ui->setScaleFactor(*scale);
        return LV2_OPTIONS_SUCCESS;
    }
    catch (...)
    {
        return LV2_OPTIONS_ERR_UNKNOWN;
    }
}

const void* extensionData(const char* uri)
{
    // Static, since the host keeps these pointers for as long as the library is loaded.
    static const LV2UI_Idle_Interface idleInterface{idle};
    static const LV2UI_Resize resizeInterface{nullptr, resize};
    static const LV2_Options_Interface optionsInterface{getOptions, setOptions};
    if (uri == nullptr)
        return nullptr;
    if (std::strcmp(uri, LV2_UI__idleInterface) == 0)
        return &idleInterface;
    if (std::strcmp(uri, LV2_UI__resize) == 0)
        return &resizeInterface;
    if (std::strcmp(uri, LV2_OPTIONS__interface) == 0)
        return &optionsInterface;
    return nullptr;
}
} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    // Kept in a static string, so the descriptor's pointer into it stays valid for the program's
    // life.
    static const std::string uri = Lv2Uris::ui();
    static const LV2UI_Descriptor descriptor{uri.c_str(), instantiate, cleanup, portEvent, extensionData};
    return index == 0 ? &descriptor : nullptr;
}
