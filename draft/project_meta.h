#pragma once

#include <string>
#include <string_view>

// The project's name as the editor keeps it in draft_meta_info.json (`draft_name`); empty when
// the text holds none.
std::string ProjectName(std::string_view metaInfoText);
