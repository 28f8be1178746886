// Gives a test program the one QApplication that Qt wants for its whole run. Include it in
// exactly one source file of each Qt test program.
#pragma once

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace platform::qt {

class QtTestApplication : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "brel_qt_test";
        static char* argv[] = {name, nullptr};
        m_application = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_application.reset(); }

private:
    std::unique_ptr<QApplication> m_application;
};

inline const auto* const g_qtTestApplication =
    ::testing::AddGlobalTestEnvironment(new QtTestApplication);

} // namespace platform::qt
