// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One house built once for a whole suite: building it is the slow part, and nothing in these suites
// changes it.
#include <gtest/gtest.h>

#include "game/world/connected_house.hpp"

class BuiltHouseSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        house = new ZuliConnectedHouse();
        house->build();
    }
    static void TearDownTestSuite() {
        delete house;
        house = nullptr;
    }
    static inline ZuliConnectedHouse* house = nullptr;
};
