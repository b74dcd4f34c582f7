// The contract scenarios on the headless backend, in virtual time.
#include <gtest/gtest.h>

#include <ostream>

#include "Contract.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"
#include "ui/headless/HeadlessBackend.h"

namespace contract {
// Names the scenario in the test's output instead of its bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }
}  // namespace contract

namespace {

class HeadlessDriver : public contract::Driver {
public:
    ui::Backend& GetBackend() override { return backend_; }
    ui::Control* Focused(ui::Form& form) override { return backend_.Focused(form); }
    void PressEnter(ui::Form& form) override { backend_.PressEnter(form); }
    void PressTab(ui::Form& form) override { backend_.PressTab(form); }
    void PressSpace(ui::Form& form) override { backend_.PressSpace(form); }
    void PressEscape(ui::Form& form) override { backend_.PressEscape(form); }
    void PostToWindow(ui::Form& form, const ui::Message& message) override {
        backend_.PostMessage(form, message);
    }
    bool MenuOpen() override { return backend_.openMenu != nullptr; }
    void ChooseMenuItem(ui::PopupMenu& menu, int index) override {
        const bool known = index >= 0 && static_cast<size_t>(index) < menu.Items().size();
        backend_.ChooseMenuItem(known ? menu.Items()[static_cast<size_t>(index)]->Caption() : std::string());
    }
    void AllowTime(uint32_t ms) override { backend_.Target = backend_.Now() + ms; }

private:
    ui::HeadlessBackend backend_;
};

class Contract : public testing::TestWithParam<contract::Scenario> {};

TEST_P(Contract, HoldsOnTheHeadlessBackend) {
    HeadlessDriver driver;
    EXPECT_EQ(GetParam().run(driver), "");
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Contract, testing::ValuesIn(contract::Scenarios()),
                         [](const testing::TestParamInfo<contract::Scenario>& info) {
                             return info.param.name;
                         });

}  // namespace
