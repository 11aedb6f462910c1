#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each row of a value-parameterised table by its `name` member, a sentence that shows in
// the test's name when the row fails.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
  return info.param.name;
}
