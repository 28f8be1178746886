// On the desktop back end, a click on the frame beside the view reaches the engine as a switch
// press, which selects the highlighted scan target.
#include "engine/engine_test_access.h"
#include "engine/scan_list.h"
#include "engine/media_test_engine.h"
#include "platform/messages.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "platform_qt/qt_test_application.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

int gSelected = 0;

void ScanPoint(std::int16_t) {
    ++gSelected;
}

TEST(SwitchPressOnQt, AClickBesideTheViewSelectsTheScanTarget) {
    platform::qt::QtBackend backend;
    platform::ScopedBackend installed(backend);
    media_test::TestEngine engine;
    ModuleProcs procs{};
    procs.ScanPoint = ScanPoint;
    EngineTestAccess::SetModuleProcs(engine, &procs);
    EngineTestAccess::SetRunning(engine, true);
    EngineTestAccess::MakeScanList(engine);
    engine.Scanning()->Add(std::make_unique<CScanPointTarget>(POINT{10, 10}), -1);
    engine.Scanning()->SetOn(1);

    // The frame as the main frame makes it: a click on it outside the view is a switch press.
    platform::WindowParams frameParams;
    frameParams.title = "frame";
    frameParams.width = 64;
    frameParams.height = 48;
    frameParams.visibility = platform::Visibility::Shown;
    frameParams.proc = [&engine](const platform::Message& m) -> std::int64_t {
        if (m.message == platform::WM_LBUTTONDOWN) {
            engine.OnSwitchPress();
            return 0;
        }
        return platform::DefWindowProc(m);
    };
    const platform::WindowHandle frame = platform::CreateWindow(frameParams);
    platform::WindowParams viewParams;
    viewParams.parent = frame;
    viewParams.width = 64;
    viewParams.height = 48;
    viewParams.visibility = platform::Visibility::Shown;
    platform::CreateWindow(viewParams);
    platform::qt::StageWindow* stage = backend.stageWindow(frame);
    stage->resize(200, 48); // black bars beside the stage

    gSelected = 0;
    QTest::mouseClick(stage, Qt::LeftButton, Qt::NoModifier, QPoint(190, 20)); // beside it
    QTest::mouseClick(stage, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20)); // on the view
    platform::Message message;
    for (int look = 0; look < 3; ++look) {
        while (platform::PeekMessage(message, platform::kNoWindow, 0, 0, platform::Peek::Remove)) {
            platform::DispatchMessage(message);
        }
    }
    EXPECT_EQ(gSelected, 1);

    engine.Scanning()->SetOn(0);
    platform::DestroyWindow(frame);
    // Nothing else of the engine was set up: nothing to leave or shut down.
    EngineTestAccess::SetRunning(engine, false);
}

} // namespace
