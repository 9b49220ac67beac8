#include "Lv2StateReading.h"
#include "Lv2TestHost.h"

// Before Xlib, whose None macro would rename one of its types.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <cstring>
#include <utility>
#include <vector>

using namespace lv2_testing;

// The window as an LV2 host opens it (under an X server: the tests run under xvfb-run): embedded in
// the host's window, it tells the host through the write function of every parameter the plug-in
// changes, and of none that the host set itself.
namespace
{
struct Written
{
    std::vector<std::pair<uint32_t, float>> values;
};

void recordWrite(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol,
                 const void* buffer)
{
    if (protocol == 0 && size == sizeof(float))
        static_cast<Written*>(controller)->values.emplace_back(port, *static_cast<const float*>(buffer));
}

std::pair<int, int> askedSize{0, 0};

int recordResize(LV2UI_Feature_Handle, int width, int height)
{
    askedSize = {width, height};
    return 0;
}

const LV2UI_Descriptor* uiDescriptor()
{
    void* library = dlopen((bundleDir() + "libJittle.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return nullptr;
    auto* entry = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library, "lv2ui_descriptor"));
    return entry != nullptr ? entry(0) : nullptr;
}
} // namespace

// A plug-in build of JUCE leaves X errors to the host, and Xlib's default handler would end the
// process on a harmless one (a window-manager property on a bare X server): like a host, the test
// ignores them.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

TEST(Lv2Window, OpensInTheHostsWindowAndWritesWhatThePlugInChanges)
{
    XSetErrorHandler(ignoreXError);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X server: run under xvfb-run";
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 800, 800, 0, 0, 0);
    XMapWindow(display, parent);
    XFlush(display);

    Lv2TestHost host;
    ASSERT_TRUE(host.ok());
    host.process(testSignal(512, 48000.0));
    const auto* descriptor = uiDescriptor();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_STREQ(descriptor->URI, (std::string(JITTLE_LV2_URI) + ":UI").c_str());

    Written written;
    LV2UI_Resize resize{nullptr, recordResize};
    LV2_Feature instanceAccess{LV2_INSTANCE_ACCESS_URI, lilv_instance_get_handle(host.getInstance())};
    LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
    LV2_Feature resizeFeature{LV2_UI__resize, &resize};
    LV2_Feature mapFeature{LV2_URID__map, uridMap()};
    const LV2_Feature* features[] = {&instanceAccess, &parentFeature, &resizeFeature, &mapFeature, nullptr};
    LV2UI_Widget widget = nullptr;
    LV2UI_Handle ui = descriptor->instantiate(descriptor, JITTLE_LV2_URI, bundleDir().c_str(), recordWrite,
                                              &written, &widget, features);
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(widget, nullptr);
    // The editor's own size at scale 1.
    EXPECT_EQ(askedSize, std::make_pair(558, 708));
    const auto* idle =
        static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface));
    ASSERT_NE(idle, nullptr);

    // The host tells the window what its ports hold; the window, finding the same values, writes none.
    const uint32_t firstParameter = host.indexOf("st_rate");
    for (uint32_t port = firstParameter; port < firstParameter + 35; ++port)
    {
        const auto symbol = std::string(lilv_node_as_string(
            lilv_port_get_symbol(jittlePlugin(), lilv_plugin_get_port_by_index(jittlePlugin(), port))));
        float value = host.getPort(symbol);
        descriptor->port_event(ui, port, sizeof(float), 0, &value);
    }
    idle->idle(ui);
    EXPECT_TRUE(written.values.empty()) << written.values.size() << " written";

    // A state (as a preset load sets it) changes two parameters: the host hears of those two only.
    Lv2TestHost other;
    other.setPort("jt_repeat", 0.6f);
    other.setPort("st_sketch_mode", 2.0f);
    other.process(testSignal(512, 48000.0));
    const auto preset = other.saveState();
    host.restoreStateValue(std::string(JITTLE_LV2_URI) + ":StateString", stateStringIn(preset),
                           "http://lv2plug.in/ns/ext/atom#String");
    idle->idle(ui);
    const std::vector<std::pair<uint32_t, float>> expected{{host.indexOf("jt_repeat"), 0.6f},
                                                           {host.indexOf("st_sketch_mode"), 2.0f}};
    ASSERT_EQ(written.values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(written.values[i].first, expected[i].first);
        EXPECT_NEAR(written.values[i].second, expected[i].second, 1e-6f);
    }

    // The host sets a port: the parameter follows, and the window does not write it back.
    written.values.clear();
    host.setPort("jt_gate", 0.3f);
    host.process(testSignal(512, 48000.0));
    float gate = 0.3f;
    descriptor->port_event(ui, host.indexOf("jt_gate"), sizeof(float), 0, &gate);
    for (int i = 0; i < 5; ++i)
        idle->idle(ui);
    EXPECT_TRUE(written.values.empty());
    EXPECT_FLOAT_EQ(parameterValuesIn(host.saveState()).at("jt_gate"), 0.3f);

    descriptor->cleanup(ui);
    XDestroyWindow(display, parent);
    XCloseDisplay(display);
}
