#pragma once

#include <gtest/gtest.h>

#include <string>

// Names a table row by its `name` member, so that a failure reads as a sentence.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
  return info.param.name;
}
