// A purchase in the real `quiverline` command: the gem shop's pouch of gems bought headless. The
// store of a headless run refuses as a build without one does, unless --store-answer says
// otherwise; with "ask" the dialog comes and the script's Buy completes it.
#include <gtest/gtest.h>

#include <string>

#include "tests/desktop/ScriptedRun.h"

namespace {

using namespace scripted_run;

std::string purchaseRun(const fs::path& save, const std::string& storeAnswer) {
    std::string command = headlessRun(save, "gem_shop_purchase.txt") + " --frames 700";
    if (!storeAnswer.empty()) command += " --store-answer " + storeAnswer;
    return command;
}

TEST(StorePurchaseRun, TheHeadlessStoreRefusesUnlessToldOtherwise) {
    const fs::path base = freshFolder("store-base");
    const CommandResult played = runCommand(headlessRun(base, "new_player.txt"));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    struct Case {
        const char* storeAnswer;
        const char* reported;
        bool dialog;
    };
    const char* refused = R"("buy_pack_ev_name":"gem_pack_2","buy_pack_ev_action":0)";
    const char* bought = R"("buy_pack_ev_name":"gem_pack_2","buy_pack_ev_action":1)";
    const Case cases[] = {
        {"", refused, false}, {"ok", bought, false}, {"no_internet", refused, false}, {"ask", bought, true}};
    for (const Case& c : cases) {
        const fs::path save =
            freshFolder(std::string("store-") + (*c.storeAnswer ? c.storeAnswer : "default"));
        fs::copy(base, save, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const CommandResult run = runCommand(purchaseRun(save, c.storeAnswer));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << c.storeAnswer << "\n" << run.output;
        EXPECT_EQ(run.output.find("D/SCREEN: StoreDialog") != std::string::npos, c.dialog) << c.storeAnswer;
        fs::remove_all(save);
    }
    fs::remove_all(base);
}

}  // namespace
