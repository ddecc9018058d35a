// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test fixture whose suite shares one GL context: made before the suite's first test, gone
// after its last. A fixture with a SetUp of its own calls GlTest::SetUp first and stops on failure.
#include <gtest/gtest.h>

#include "support/gl_harness.hpp"

namespace render_test {

class GlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context_ = new GlContext; }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(context_->ok()) << context_->error(); }

  private:
    inline static GlContext* context_ = nullptr;
};

}  // namespace render_test
