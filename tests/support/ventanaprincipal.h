#pragma once

// For tests that link the main program: a fresh installation with the main window loaded on
// it, as the program starts, and the program state reset around each test.

#include "fixture.h"
#include "mdifrm.h"
#include "programstate.h"

#include <gtest/gtest.h>
#include <memory>

namespace qxtest {

class ConVentanaPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        qx937::resetProgramState();
        ASSERT_TRUE(inst.ok());
        frame = std::make_unique<qx937::MDIFrm>();
        frame->Load();
    }
    void TearDown() override {
        frame.reset();
        qx937::resetProgramState();
    }

    TempInstallation inst;
    ScriptedMessages messages;
    std::unique_ptr<qx937::MDIFrm> frame;
};

} // namespace qxtest
