// The popup bus: ShowedPopup and HidPopup reach a listener that counts locks as the player
// controller does, the bus's own flag is set first, and the installer's one binding.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/gameplay/UIPopupManager.h"
#include "game/gameplay/UIPopupManagerInstaller.h"
#include "tests/game/template/LevelFlowFixture.h"

namespace level_tests {

// Listens from its first frame on, as the player controller does, and counts open popups.
class PopupLock final : public engine::Component
{
public:
    engine::Handle<Velloran::UIPopupManager> _uiPopupManager;
    int locks = 0;
    std::vector<bool> flagSeen;   // the bus's flag as each announcement reached us

    void OnStart() override
    {
        _uiPopupManager->ShowedPopup.Add<&PopupLock::OnShowedPopup>(this);
        _uiPopupManager->HidPopup.Add<&PopupLock::OnHidPopup>(this);
    }

    static void Describe(engine::TypeBuilder<PopupLock>& type)
    {
        type.Inject("_uiPopupManager", &PopupLock::_uiPopupManager);
    }

private:
    void OnShowedPopup()
    {
        ++locks;
        flagSeen.push_back(_uiPopupManager->isShowingPopup);
    }
    void OnHidPopup()
    {
        --locks;
        flagSeen.push_back(_uiPopupManager->isShowingPopup);
    }
};

} // namespace level_tests

namespace {

using namespace level_tests;
using Velloran::UIPopupManager;

const char* PopupInstallers = R"(["asset:Installers/UIPopupManagerInstaller"])";

class PopupBus : public LevelFlowFixture
{
protected:
    void SetUp() override
    {
        LevelFlowFixture::SetUp();
        engine::TypeRegistry::Global().Component<PopupLock>("Test.PopupLock");
    }
    // A popup announces itself as the sale popup does: directly on the manager.
    static void Show(UIPopupManager& bus)
    {
        if (bus.ShowedPopup.HasListeners())
            bus.ShowedPopup.Invoke();
    }
    static void Hide(UIPopupManager& bus)
    {
        if (bus.HidPopup.HasListeners())
            bus.HidPopup.Invoke();
    }
};

TEST_F(PopupBus, AnnouncementsReachTheLockAfterTheBusHasSetItsFlag)
{
    WriteScene("Game", PopupInstallers,
               R"({"name": "Popups", "components": [{"type": "Velloran.UIPopupManager"}]},
                  {"name": "Player", "components": [{"type": "Test.PopupLock"}]})");
    ASSERT_TRUE(Start({"Game"}));
    Frames(1);
    UIPopupManager& bus = Get<UIPopupManager>("Popups");
    PopupLock& lock = Get<PopupLock>("Player");
    ASSERT_EQ(lock._uiPopupManager.Get(), &bus);
    EXPECT_FALSE(bus.isShowingPopup);

    // Two popups up, the first hidden: the flag says none while the count still holds one.
    struct Step
    {
        bool show;
        bool flag;
        int locks;
    };
    const std::vector<Step> steps = {{true, true, 1}, {true, true, 2}, {false, false, 1}, {false, false, 0}};
    for (size_t i = 0; i < steps.size(); ++i)
    {
        steps[i].show ? Show(bus) : Hide(bus);
        EXPECT_EQ(bus.isShowingPopup, steps[i].flag) << "step " << i;
        EXPECT_EQ(lock.locks, steps[i].locks) << "step " << i;
    }
    // The bus's own handlers ran ahead of the lock's every time.
    EXPECT_EQ(lock.flagSeen, (std::vector<bool>{true, true, false, false}));
}

TEST_F(PopupBus, TheInstallerBindsTheFirstManagerInactiveObjectsIncluded)
{
    WriteScene("Game", PopupInstallers,
               R"({"name": "Hidden", "active": false, "children": [
                     {"name": "Popups", "components": [{"type": "Velloran.UIPopupManager"}]}]},
                  {"name": "Later", "components": [{"type": "Velloran.UIPopupManager"}]},
                  {"name": "Player", "components": [{"type": "Test.PopupLock"}]},
                  {"name": "Shop", "components": [{"type": "Test.PopupLock"}]})");
    ASSERT_TRUE(Start({"Game"}));
    UIPopupManager& first = Get<UIPopupManager>("Hidden/Popups");
    EXPECT_EQ(Get<PopupLock>("Player")._uiPopupManager.Get(), &first);
    EXPECT_EQ(Get<PopupLock>("Shop")._uiPopupManager.Get(), &first);   // one shared instance
    EXPECT_EQ(SceneContainer().BindingCount(), 1u);
}

TEST_F(PopupBus, AListenerWithoutTheInstallerFailsTheLoadByName)
{
    WriteScene("Game", "[]",
               R"({"name": "Popups", "components": [{"type": "Velloran.UIPopupManager"}]},
                  {"name": "Player", "components": [{"type": "Test.PopupLock"}]})");
    engine::LogCapture log;
    EXPECT_FALSE(Start({"Game"}));
    EXPECT_TRUE(log.Contains("scenes/Game.json: object 'Player': field '_uiPopupManager': Test.PopupLock._uiPopupManager "
                             "needs a Velloran.UIPopupManager, and none is bound"));
}

// Made from the editor's asset menu like the other feature installers, and shipped in data/.
TEST(UIPopupManagerInstaller, CarriesItsAssetMenuEntryAndShipsWithTheGame)
{
    EXPECT_STREQ(UIPopupManagerInstaller::AssetMenu, "Installers/UIPopupManagerInstaller");
    EXPECT_STREQ(UIPopupManagerInstaller::DefaultFileName, "UIPopupManagerInstaller");

    skarrow::RegisterAllTypes();
    std::filesystem::path previous = engine::DataPaths::Root();
    engine::DataPaths::SetRoot(SKARROW_DATA_DIR);
    engine::AssetDatabase::Global().Clear();
    EXPECT_NE(engine::AssetDatabase::Global().Load<UIPopupManagerInstaller>("Installers/UIPopupManagerInstaller"), nullptr);
    engine::AssetDatabase::Global().Clear();
    engine::DataPaths::SetRoot(previous);
}

} // namespace
