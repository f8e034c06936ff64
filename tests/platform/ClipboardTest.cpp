// A paste asked of the clipboard: read at once where the system reads at once, else waited for
// until the system delivers it; a delivery nobody waits for any more is dropped.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Services.h"

namespace {

using engine::Clipboard;

std::optional<std::string> TextOf(const std::optional<Clipboard::Pasted>& p) {
    return p ? p->text : std::nullopt;
}

TEST(ClipboardPaste, WithoutALaterReadThePasteIsThereAtOnce) {
    Clipboard clipboard;
    clipboard.SetText("LOOPLINE-SAVE.abc");
    clipboard.RequestPaste();
    EXPECT_FALSE(clipboard.pasteAwaited());
    EXPECT_EQ(TextOf(clipboard.TakePasted()), "LOOPLINE-SAVE.abc");
    EXPECT_FALSE(clipboard.TakePasted()) << "a paste is taken once";
}

struct LaterCase {
    const char* name;
    bool forgetFirst;                   // the panel closed before the system answered
    std::optional<std::string> answer;  // what the system delivers (nothing: cancelled)
    bool taken;                         // whether the paste then comes
};

class ClipboardLaterRead : public ::testing::TestWithParam<LaterCase> {};

TEST_P(ClipboardLaterRead, ThePasteComesOnlyWhenDeliveredToSomeoneWaiting) {
    const LaterCase& c = GetParam();
    Clipboard clipboard;
    int asked = 0;
    clipboard.systemRequest = [&asked] { ++asked; };
    clipboard.SetText("kept here");
    clipboard.RequestPaste();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(clipboard.pasteAwaited());
    EXPECT_FALSE(clipboard.TakePasted()) << "nothing before the system answers";
    if (c.forgetFirst) clipboard.ForgetPaste();
    clipboard.Deliver(c.answer);
    clipboard.Deliver(std::string("a second answer"));  // no one asked again: dropped
    const auto pasted = clipboard.TakePasted();
    ASSERT_EQ(pasted.has_value(), c.taken);
    if (c.taken) {
        EXPECT_EQ(pasted->text, c.answer);
    }
    EXPECT_FALSE(clipboard.pasteAwaited());
    EXPECT_EQ(clipboard.Text(), "kept here") << "a paste does not change the copied text";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipboardLaterRead,
                         ::testing::Values(LaterCase{"Pasted", false,
                                                     std::string("LOOPLINE-SAVE.x"), true},
                                           LaterCase{"Cancelled", false, std::nullopt, true},
                                           LaterCase{"AfterThePanelClosed", true,
                                                     std::string("LOOPLINE-SAVE.x"), false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
