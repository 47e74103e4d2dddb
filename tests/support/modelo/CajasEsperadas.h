// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Cajas.h"

namespace testing_support {

// The boxes shown, each text, flags and title, in order.
inline void expectBoxes(const std::vector<ShownBox>& shown, const std::vector<ShownBox>& expected) {
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shown[i].text, expected[i].text) << "box " << i;
    EXPECT_EQ(shown[i].flags, expected[i].flags) << "box " << i;
    EXPECT_EQ(shown[i].title, expected[i].title) << "box " << i;
  }
}

}  // namespace testing_support
