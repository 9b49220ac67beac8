#include "lv2/Lv2Instance.h"
#include "lv2/Lv2StateText.h"

LV2_State_Status Lv2Instance::save(LV2_State_Store_Function store, LV2_State_Handle handle)
{
    // Values a host set since the message thread last passed them on reach the saved tree first.
    sink.notifyListeners();
    juce::MemoryBlock block;
    processor->getStateInformation(block);
    const auto text = Lv2StateText::encode(block);
    return store(handle, urids.stateString, text.toRawUTF8(), text.getNumBytesAsUTF8() + 1, urids.atomString,
                 LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status Lv2Instance::restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    size_t size = 0;
    uint32_t type = 0;
    uint32_t flags = 0;
    // The manifest's one preset names the one program, which holds nothing to restore.
    if (retrieve(handle, urids.program, &size, &type, &flags) != nullptr && type == urids.atomInt)
        return LV2_STATE_SUCCESS;

    const void* data = retrieve(handle, urids.stateString, &size, &type, &flags);
    if (data == nullptr)
        return LV2_STATE_ERR_NO_PROPERTY;
    if (type != urids.atomString)
        return LV2_STATE_ERR_BAD_TYPE;
    const auto block = Lv2StateText::decode(static_cast<const char*>(data), size);
    if (!block.has_value())
        return LV2_STATE_ERR_UNKNOWN;
    processor->setStateInformation(block->getData(), static_cast<int>(block->getSize()));
    return LV2_STATE_SUCCESS;
}
