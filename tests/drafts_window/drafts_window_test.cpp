// The drafts window driven from outside under Wine, as a user drives it: the projects of a small
// machine of drafts folders, their preview, exporting through the system's dialogs, dropping a
// folder, the keys, and a slow scan. Its texts are the Chinese ones: the tests run under a Chinese
// display language.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "drafts_window/win/resource_ids.h"
#include "tests/cli/cli_process.h"
#include "tests/support/controls_from_outside.h"
#include "tests/support/read_file.h"
#include "tests/support/running_program.h"
#include "tests/support/system_dialogs.h"
#include "tests/unit/row_name.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// State-column texts as the window shows them under the Chinese display language; WaitForProjects
// treats a row showing kReading as not yet counted.
constexpr wchar_t kReading[] = L"读取中…";
constexpr wchar_t kReadable[] = L"可读取";
constexpr wchar_t kEncrypted[] = L"已加密";
// The project of the custom drafts folder: its name asks for a file name of other characters.
constexpr wchar_t kTravelName[] = L"海边: 旅行?";

// Column indices of the rows ListViewRows returns; they must follow the project list's column
// order.
enum Column { kName, kDuration, kModified, kSubtitles, kState };

// Goes through u8string so non-ASCII folder names reach the command line and the JSON as UTF-8.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

fs::path Fixture(const std::string& relative) { return Utf8Path(FixtureFolder() + "/" + relative); }

// Creates the parent folders first; binary mode keeps "\r\n" as written, which the settings file
// relies on.
void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A JSON string of a path, its backslashes escaped.
std::string JsonPath(const fs::path& path) {
  std::string text;
  for (char c : Utf8(path)) {
    if (c == '\\') text += '\\';
    text += c;
  }
  return '"' + text + '"';
}

// The folders of a machine as the drafts window finds them, in a temporary folder of their own:
// one edition's drafts folder with its root list and four projects (the three forms of content
// and an encrypted draft), the other edition's settings naming a custom drafts folder with one
// project, and a drafts folder for dropping.
class DraftsMachine {
 public:
  // The process id plus a per-process counter gives every machine its own root, and remove_all
  // clears whatever an earlier run left there.
  DraftsMachine() {
    static std::atomic<int> counter = 0;
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    root = fs::path(temporary) / ("quillmere-drafts-" + std::to_string(GetCurrentProcessId()) +
                                  "-" + std::to_string(counter++));
    fs::remove_all(root);
    local = root / "Local";
    roaming = root / "Roaming";
    outputs = root / "Outputs";
    fs::create_directories(roaming);
    fs::create_directories(outputs);

    draftsFolder = local / "EditorPro" / "User Data" / "Projects" / "com.lveditor.draft";
    struct Listed {
      const char* name;
      const char* draft;
      long long modified;  // seconds since 1970
    };
    // Modification times fall 100 seconds apart, newest first, so the list's default order is
    // Plain, Tagged, Bilingual, Encrypted.
    const Listed listed[] = {
        {"Plain project", "plain-content.json", 1733900400},
        {"Tagged project", "tagged-content.json", 1733900300},
        {"Bilingual project", "bilingual-json-content.json", 1733900200},
        {"Encrypted project", "bad/encrypted.json", 1733900100},
    };
    std::string store;
    // Each entry points at its own folder and draft file, with a fixed duration and the time
    // written as the seconds times 1'000'000.
    for (const Listed& project : listed) {
      const fs::path folder = AddProject(draftsFolder, project.name, project.draft);
      store += std::string(store.empty() ? "" : ",") + "{\"draft_name\":\"" + project.name +
               "\",\"draft_fold_path\":" + JsonPath(folder) +
               ",\"draft_json_file\":" + JsonPath(folder / "draft_content.json") +
               ",\"tm_duration\":10000000,\"tm_draft_modified\":" +
               std::to_string(project.modified * 1000000) + ",\"draft_cover\":\"\"}";
    }
    WriteText(draftsFolder / "root_meta_info.json", "{\"all_draft_store\":[" + store + "]}");

    // This project lives outside the first edition's drafts folder; it is found only through the
    // other edition's setting written below.
    customFolder = root / "Moved drafts";
    travel = customFolder / "travel";
    fs::create_directories(travel);
    for (const char* file : {"draft_content.json", "draft_meta_info.json"}) {
      fs::copy_file(Fixture(std::string("projects/旅行日记/") + file), travel / file);
    }
    // A settings file in sections with CRLF lines whose currentCustomDraftPath names the custom
    // folder.
    WriteText(local / "EditorLite" / "User Data" / "Config" / "globalSetting",
              "[General]\r\ncurrentCustomDraftPath=" + Utf8(customFolder) + "\r\n");

    // Not named by any setting, so it is listed only after a drop or after being added through the
    // folder picker.
    droppedFolder = root / "Dropped drafts";
    AddProject(droppedFolder, "Dropped project", "plain-content.json");
  }
  // Copying is deleted because the destructor removes the whole root, and a copy would remove the
  // folders under the original.
  DraftsMachine(const DraftsMachine&) = delete;
  DraftsMachine& operator=(const DraftsMachine&) = delete;
  ~DraftsMachine() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  fs::path ProjectFolder(const std::string& name) const { return draftsFolder / name; }

  fs::path root, local, roaming, outputs, draftsFolder, customFolder, travel, droppedFolder;

 private:
  // Gives a project folder holding a fixture's draft and a meta file whose draft_name is the
  // folder name.
  static fs::path AddProject(const fs::path& drafts, const std::string& name,
                             const std::string& draft) {
    const fs::path folder = drafts / name;
    fs::create_directories(folder);
    fs::copy_file(Fixture(draft), folder / "draft_content.json");
    WriteText(folder / "draft_meta_info.json", "{\"draft_name\":\"" + name + "\"}");
    return folder;
  }
};

// The drafts window started on the machine's folders.
class DraftsWindowRun {
 public:
  // The members are initialized in declaration order, so LOCALAPPDATA and APPDATA point at the
  // machine's folders before program_ starts the window.
  explicit DraftsWindowRun(const DraftsMachine& machine, Build build = Build::kDrafts,
                           const std::string& hook = "", const std::wstring& arguments = L"")
      : localAppData_("LOCALAPPDATA", machine.local.string()),
        appData_("APPDATA", machine.roaming.string()),
        program_(ProgramPath(build), hook, "", arguments) {
    window_ = program_.WaitForWindowOfClass(L"QuillmereDraftsWindow");
  }

  HWND window() const { return window_; }
  RunningProgram& program() { return program_; }
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  std::vector<std::vector<std::wstring>> Projects() const {
    return ListViewRows(Control(IDC_PROJECTS));
  }
  std::vector<std::vector<std::wstring>> Preview() const {
    return ListViewRows(Control(IDC_PREVIEW));
  }

  // Waits until the list shows `count` projects, each read for its count.
  bool WaitForProjects(std::size_t count) const {
    return WaitUntil([&] {
      const auto rows = Projects();
      return rows.size() == count && std::none_of(rows.begin(), rows.end(), [](auto& row) {
               return row[kState] == kReading;
             });
    });
  }

  // Gives -1 when no row has the name, and Select passes that -1 on unchanged.
  int RowOf(const std::wstring& name) const {
    const auto rows = Projects();
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (rows[row][kName] == name) return static_cast<int>(row);
    }
    return -1;
  }

  void Select(const std::vector<std::wstring>& names) const {
    std::vector<int> rows;
    for (const std::wstring& name : names) rows.push_back(RowOf(name));
    SelectListRows(Control(IDC_PROJECTS), rows);
  }

  // Waits for the preview of the selected project, and gives its rows.
  std::vector<std::vector<std::wstring>> WaitForPreview() const {
    WaitUntil([&] { return IsWindowVisible(Control(IDC_PREVIEW)) && !Preview().empty(); });
    return Preview();
  }

  std::wstring Status() const { return StatusBarText(Control(IDC_STATUS)); }

  // Chooses the format and encoding, presses Ctrl+E and gives the dialog that opened.
  HWND Export(int format, int encoding) {
    ChooseInCombo(Control(IDC_FORMAT), format);
    ChooseInCombo(Control(IDC_ENCODING), encoding);
    program_.Press({VK_CONTROL, 'E'});
    DWORD processId = 0;
    GetWindowThreadProcessId(window_, &processId);
    return WaitForDialogOf(processId);
  }

 private:
  ScopedVariable localAppData_;
  ScopedVariable appData_;
  RunningProgram program_;
  HWND window_ = nullptr;
};

// What the command line writes for the arguments, in the work folder.
CliRun Cli(const fs::path& work, std::vector<std::string> arguments) {
  fs::create_directories(work);
  return RunCli({std::move(arguments), {}, work});
}

// The cues of a SubRip text as the preview shows them: number, start, end, text (lines joined
// by " / "), with the preview's full stop before the milliseconds.
std::vector<std::vector<std::wstring>> SrtCues(const std::string& srt) {
  std::vector<std::vector<std::wstring>> cues;
  const std::wstring text = Utf8Path(srt).wstring();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(L"\r\n\r\n", at);
    if (end == std::wstring::npos) end = text.size();
    std::vector<std::wstring> lines;
    for (std::size_t line = at; line < end;) {
      std::size_t next = text.find(L"\r\n", line);
      if (next == std::wstring::npos || next > end) next = end;
      lines.push_back(text.substr(line, next - line));
      // Steps past the two-character line break; the last line of a block ends at the block's end.
      line = next + 2;
    }
    // Blocks of fewer than three lines, such as the empty remainder after the final separator, are
    // not cues.
    if (lines.size() >= 3) {
      std::wstring start = lines[1].substr(0, 12), stop = lines[1].substr(17, 12);
      std::replace(start.begin(), start.end(), L',', L'.');
      std::replace(stop.begin(), stop.end(), L',', L'.');
      std::wstring joined = lines[2];
      for (std::size_t i = 3; i < lines.size(); ++i) joined += L" / " + lines[i];
      cues.push_back({lines[0], start, stop, joined});
    }
    // Skips the four characters of the blank-line separator.
    at = end + 4;
  }
  return cues;
}

// The preview's rows without their kind column.
std::vector<std::vector<std::wstring>> WithoutKind(std::vector<std::vector<std::wstring>> rows) {
  for (auto& row : rows) row.resize(4);
  return rows;
}

// Counts cues as occurrences of " --> " in the SubRip output; moving one character on after each
// hit finds the next one.
std::string CountText(const fs::path& work, const fs::path& project) {
  const CliRun run = Cli(work, {"--format", "srt", Utf8(project)});
  std::size_t cues = 0;
  for (std::size_t at = 0; (at = run.out.find(" --> ", at)) != std::string::npos; ++at) ++cues;
  return std::to_string(cues);
}

TEST(DraftsWindow, ListsEveryProjectOfTheDraftsFoldersWithItsStateAndCount) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_NE(run.window(), nullptr);
  ASSERT_TRUE(run.WaitForProjects(5)) << testing::PrintToString(run.Projects());

  // Keyed by name, so this comparison ignores row order; the order is checked on its own below.
  std::map<std::wstring, std::vector<std::wstring>> shown;
  for (const auto& row : run.Projects()) shown[row[kName]] = {row[kSubtitles], row[kState]};
  const fs::path work = machine.root / "counts";
  // The expected count of each readable project is what the command line finds for the same
  // folder; the encrypted one shows no count.
  auto count = [&](const fs::path& folder) { return Utf8Path(CountText(work, folder)).wstring(); };
  const std::map<std::wstring, std::vector<std::wstring>> expected = {
      {L"Plain project", {count(machine.ProjectFolder("Plain project")), kReadable}},
      {L"Tagged project", {count(machine.ProjectFolder("Tagged project")), kReadable}},
      {L"Bilingual project", {count(machine.ProjectFolder("Bilingual project")), kReadable}},
      {L"Encrypted project", {L"", kEncrypted}},
      {kTravelName, {count(machine.travel), kReadable}},
  };
  EXPECT_EQ(shown, expected);

  // Newest first.
  EXPECT_LT(run.RowOf(L"Plain project"), run.RowOf(L"Tagged project"));
  EXPECT_LT(run.RowOf(L"Tagged project"), run.RowOf(L"Bilingual project"));
  EXPECT_LT(run.RowOf(L"Bilingual project"), run.RowOf(L"Encrypted project"));
}

TEST(DraftsWindow, PreviewsTheSelectedProjectAsTheCommandLineTimesItsCues) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_TRUE(run.WaitForProjects(5));
  const fs::path work = machine.root / "cli";

  run.Select({L"Plain project"});
  EXPECT_EQ(
      WithoutKind(run.WaitForPreview()),
      SrtCues(Cli(work, {"--format", "srt", Utf8(machine.ProjectFolder("Plain project"))}).out));

  // The second text track of a bilingual draft, as --track 2 chooses it.
  run.Select({L"Bilingual project"});
  run.WaitForPreview();
  const HWND track = run.Control(IDC_TRACK);
  // The choices fill only once the bilingual draft has been read, so their number is awaited
  // before they are compared.
  ASSERT_TRUE(WaitUntil([&] { return ComboChoices(track).size() == 3; }))
      << testing::PrintToString(ComboChoices(track));
  EXPECT_EQ(ComboChoices(track), (std::vector<std::wstring>{L"全部轨道", L"轨道 1", L"轨道 2"}));
  ChooseInCombo(track, 2);
  EXPECT_EQ(WithoutKind(run.Preview()),
            SrtCues(Cli(work, {"--format", "srt", "--track", "2",
                               Utf8(machine.ProjectFolder("Bilingual project"))})
                        .out));
}

TEST(DraftsWindow, SelectsAndPreviewsTheProjectGivenAsItsArgument) {
  const DraftsMachine machine;
  // The path is quoted because it contains spaces; the window should select that project and
  // preview it without a click.
  DraftsWindowRun run(machine, Build::kDrafts, "", L'"' + machine.travel.wstring() + L'"');
  ASSERT_TRUE(run.WaitForProjects(5));
  EXPECT_EQ(SelectedListRows(run.Control(IDC_PROJECTS)),
            (std::vector<int>{run.RowOf(kTravelName)}));
  EXPECT_EQ(WithoutKind(run.WaitForPreview()),
            SrtCues(Cli(machine.root / "cli", {"--format", "srt", Utf8(machine.travel)}).out));
}

// A draft of every kind: the preview names each cue's kind, and the kind chosen narrows the
// preview and the export alike, as --kind does.
TEST(DraftsWindow, PreviewsAndExportsTheKindChosenAsTheCommandLineDoes) {
  const DraftsMachine machine;
  const fs::path draft = machine.root / "kinds" / "kinds.json";
  fs::create_directories(draft.parent_path());
  fs::copy_file(Fixture("kinds.json"), draft);
  // A draft outside every drafts folder, given as the argument, adds a sixth row to the five
  // projects.
  DraftsWindowRun run(machine, Build::kDrafts, "", L'"' + draft.wstring() + L'"');
  ASSERT_TRUE(run.WaitForProjects(6));
  std::vector<std::wstring> kinds;
  for (const auto& row : run.WaitForPreview()) kinds.push_back(row.at(4));
  EXPECT_EQ(kinds, (std::vector<std::wstring>{L"字幕", L"文本", L"歌词", L"字幕", L"其他"}));

  const fs::path work = machine.root / "cli";
  // Choosing kind 1 must narrow both the preview and the export to what --kind subtitle gives.
  ChooseInCombo(run.Control(IDC_KIND), /*subtitles*/ 1);
  const auto preview = run.Preview();
  EXPECT_EQ(WithoutKind(preview),
            SrtCues(Cli(work, {"--kind", "subtitle", "--format", "srt", Utf8(draft)}).out));
  for (const auto& row : preview) EXPECT_EQ(row.at(4), L"字幕");

  const HWND dialog = run.Export(/*SRT*/ 1, /*UTF-8*/ 0);
  ASSERT_NE(dialog, nullptr);
  const fs::path file = machine.outputs / "subtitles.srt";
  ASSERT_TRUE(AnswerFileDialog(dialog, file.wstring()));
  // The status naming the written file is the sign that the export has ended and the file can be
  // compared.
  ASSERT_TRUE(WaitUntil([&] { return run.Status().find(file.wstring()) != std::wstring::npos; }))
      << testing::PrintToString(run.Status());
  const fs::path expected = work / "subtitles.srt";
  Cli(work, {"--kind", "subtitle", "--format", "srt", "--encoding", "utf8", "-o", Utf8(expected),
             Utf8(draft)});
  EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(expected));
}

// The preview list is hidden and a message mentioning encryption is shown in its place.
TEST(DraftsWindow, SaysInPlainWordsWhyAnEncryptedProjectCannotBePreviewed) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_TRUE(run.WaitForProjects(5));
  run.Select({L"Encrypted project"});
  const HWND message = run.Control(IDC_PREVIEW_MESSAGE);
  EXPECT_TRUE(WaitUntil([&] {
    return IsWindowVisible(message) &&
           run.program().TextOf(message).find(L"加密") != std::wstring::npos;
  })) << run.program().TextOf(message);
  EXPECT_FALSE(IsWindowVisible(run.Control(IDC_PREVIEW)));
}

TEST(DraftsWindow, ExportsOneProjectThroughTheSaveDialogAsTheCommandLineWritesIt) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_TRUE(run.WaitForProjects(5));
  run.Select({kTravelName});
  const HWND dialog = run.Export(/*SRT*/ 1, /*UTF-8*/ 0);
  ASSERT_NE(dialog, nullptr);
  // The ':' and '?' of the project's name each become '_' in the name the save dialog proposes.
  EXPECT_EQ(ProposedName(dialog), L"海边_ 旅行_.srt");

  const fs::path file = machine.outputs / "travel.srt";
  ASSERT_TRUE(AnswerFileDialog(dialog, file.wstring()));
  ASSERT_TRUE(WaitUntil([&] { return run.Status().find(file.wstring()) != std::wstring::npos; }))
      << testing::PrintToString(run.Status());
  const fs::path expected = machine.root / "cli" / "travel.srt";
  Cli(machine.root / "cli",
      {"--format", "srt", "--encoding", "utf8", "-o", Utf8(expected), Utf8(machine.travel)});
  EXPECT_EQ(ReadFileBytes(file), ReadFileBytes(expected));
  EXPECT_TRUE(IsWindowVisible(run.Control(IDC_OPEN_FOLDER)));
}

// Several selected projects open a folder picker instead of a save dialog, and the files written
// there must have the same names and bytes as the command line writes into its -o folder.
TEST(DraftsWindow, ExportsSeveralProjectsThroughTheFolderPickerAsTheCommandLineNamesAndWritesThem) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_TRUE(run.WaitForProjects(5));
  run.Select({L"Plain project", L"Tagged project", kTravelName});
  const HWND dialog = run.Export(/*VTT*/ 2, /*GBK*/ 1);
  ASSERT_NE(dialog, nullptr);
  const fs::path folder = machine.outputs / "batch";
  fs::create_directories(folder);
  ASSERT_TRUE(AnswerFileDialog(dialog, folder.wstring()));
  // The status names the folder once the export is done.
  EXPECT_TRUE(WaitUntil([&] { return run.Status().find(folder.wstring()) != std::wstring::npos; }))
      << testing::PrintToString(run.Status());

  const fs::path expected = machine.root / "cli" / "batch";
  Cli(machine.root / "cli", {"--format", "vtt", "--encoding", "gbk", "-o", Utf8(expected),
                             Utf8(machine.ProjectFolder("Plain project")),
                             Utf8(machine.ProjectFolder("Tagged project")), Utf8(machine.travel)});
  // Maps each file name to its bytes so the two folders compare regardless of listing order.
  auto files = [](const fs::path& in) {
    std::map<fs::path, std::string> found;
    for (const auto& entry : fs::directory_iterator(in)) {
      found[entry.path().filename()] = ReadFileBytes(entry.path());
    }
    return found;
  };
  EXPECT_EQ(files(folder).size(), 3u);
  EXPECT_EQ(files(folder), files(expected));
  EXPECT_TRUE(IsWindowVisible(run.Control(IDC_OPEN_FOLDER)));
}

TEST(DraftsWindow, ShowsTheProjectsOfADroppedFolderAndRemembersIt) {
  const DraftsMachine machine;
  {
    DraftsWindowRun run(machine);
    ASSERT_TRUE(run.WaitForProjects(5));
    DropOnWindow(run.window(), {machine.droppedFolder.wstring()});
    EXPECT_TRUE(run.WaitForProjects(6)) << testing::PrintToString(run.Projects());
    EXPECT_GE(run.RowOf(L"Dropped project"), 0);
  }
  // Remembered: the next start lists it too.
  DraftsWindowRun again(machine);
  EXPECT_TRUE(again.WaitForProjects(6));
  EXPECT_GE(again.RowOf(L"Dropped project"), 0);
}

TEST(DraftsWindow, AddsAFolderThroughTheFolderPickerAndForgetsItAgain) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_TRUE(run.WaitForProjects(5));
  // Alt+A opens the folder picker; the dialog belongs to the window's process.
  run.program().Press({VK_MENU, 'A'});
  DWORD processId = 0;
  GetWindowThreadProcessId(run.window(), &processId);
  const HWND dialog = WaitForDialogOf(processId);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AnswerFileDialog(dialog, machine.droppedFolder.wstring()));
  ASSERT_TRUE(run.WaitForProjects(6)) << testing::PrintToString(run.Projects());
  // The added folder is stored under APPDATA, which points at the machine's Roaming folder.
  const fs::path remembered = machine.roaming / "Quillmere" / "drafts.ini";
  EXPECT_NE(ReadFileBytes(remembered).find("Dropped drafts"), std::string::npos);

  run.Select({L"Dropped project"});
  // Forget folder is enabled only once a project of an added folder is selected; Alt+D then
  // removes the folder from the list and from drafts.ini.
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(run.Control(IDC_FORGET_FOLDER)) != 0; }));
  run.program().Press({VK_MENU, 'D'});
  EXPECT_TRUE(run.WaitForProjects(5)) << testing::PrintToString(run.Projects());
  EXPECT_EQ(ReadFileBytes(remembered).find("Dropped drafts"), std::string::npos);
}

// A way to cancel a running export, applied to the same hooked run.
struct CancelCase {
  const char* name;
  std::function<void(DraftsWindowRun&)> cancel;
};

// Gives the case's name when a failing parameter is printed.
void PrintTo(const CancelCase& row, std::ostream* out) { *out << row.name; }

const CancelCase kCancelCases[] = {
    {"ByItsButton",
     [](DraftsWindowRun& run) { run.program().Click(CentreOf(run.Control(IDC_CANCEL))); }},
    {"ByEsc", [](DraftsWindowRun& run) { run.program().Press({VK_ESCAPE}); }},
};

class DraftsWindowExportCancel : public testing::TestWithParam<CancelCase> {};

// The hooked build reads slowly, so the test waits for the five names only and never for their
// counts, leaving time to cancel between two projects.
TEST_P(DraftsWindowExportCancel, EndsItBetweenTwoProjects) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine, Build::kDraftsHooked, "slow-reader");
  ASSERT_TRUE(WaitUntil([&] { return run.Projects().size() == 5; }));
  run.Select({L"Plain project", L"Tagged project", kTravelName});
  const HWND dialog = run.Export(/*SRT*/ 1, /*UTF-8*/ 0);
  ASSERT_NE(dialog, nullptr);
  const fs::path folder = machine.outputs / "cancelled";
  fs::create_directories(folder);
  ASSERT_TRUE(AnswerFileDialog(dialog, folder.wstring()));
  const HWND cancel = run.Control(IDC_CANCEL);
  // While the export runs, Cancel is shown and enabled, the progress bar is shown and Export is
  // disabled.
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(cancel) && IsWindowEnabled(cancel); }));
  EXPECT_TRUE(IsWindowVisible(run.Control(IDC_PROGRESS)));
  EXPECT_FALSE(IsWindowEnabled(run.Control(IDC_EXPORT)));
  GetParam().cancel(run);
  EXPECT_TRUE(WaitUntil([&] { return run.Status().find(L"已取消导出") != std::wstring::npos; }))
      << testing::PrintToString(run.Status());
  EXPECT_FALSE(IsWindowVisible(cancel));
  EXPECT_TRUE(IsWindowEnabled(run.Control(IDC_EXPORT)));
  // Fewer than three files means the export stopped before the last of the three projects.
  const auto written = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
  EXPECT_LT(written, 3);
}

INSTANTIATE_TEST_SUITE_P(DraftsWindow, DraftsWindowExportCancel, testing::ValuesIn(kCancelCases),
                         RowName<CancelCase>);

TEST(DraftsWindow, CtrlASelectsEveryProjectShown) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_TRUE(run.WaitForProjects(5));
  // Ctrl+A is pressed only once the project list has the focus, because it selects all only there.
  ASSERT_TRUE(WaitUntil([&] { return run.program().Focus() == run.Control(IDC_PROJECTS); }));
  run.program().Press({VK_CONTROL, 'A'});
  EXPECT_TRUE(WaitUntil([&] {
    return SelectedListRows(run.Control(IDC_PROJECTS)) == std::vector<int>{0, 1, 2, 3, 4};
  }));
}

TEST(DraftsWindow, KeepsAnsweringAndEndsPromptlyWhileASlowScanRuns) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine, Build::kDraftsHooked, "slow-reader");
  ASSERT_NE(run.window(), nullptr);
  // The names show at once; the counts come a second apart.
  ASSERT_TRUE(WaitUntil([&] { return run.Projects().size() == 5; }));
  auto stillReading = [&] {
    const auto rows = run.Projects();
    return std::any_of(rows.begin(), rows.end(), [](auto& row) { return row[kState] == kReading; });
  };
  EXPECT_TRUE(stillReading());
  DWORD_PTR ignored = 0;
  // With SMTO_ABORTIFHUNG and 1000 ms, a nonzero result means the window's message loop answered
  // within a second during the scan.
  EXPECT_NE(SendMessageTimeoutW(run.window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored), 0);
  // Typing in the filter narrows the list while the scan goes on.
  run.program().Press({VK_CONTROL, 'F'});
  TypeText(L"tagged");
  EXPECT_TRUE(WaitUntil([&] { return run.Projects().size() == 1; }));
  EXPECT_TRUE(stillReading());

  // Closing must end the process with code 0 and in under three seconds, while counts are still
  // being read.
  const auto closed = std::chrono::steady_clock::now();
  PostMessageW(run.window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(run.program().WaitForExit(), 0u);
  // Well before the scan of the five projects could have ended.
  EXPECT_LT(std::chrono::steady_clock::now() - closed, 3s);
}

struct KeyCase {
  const char* name;
  std::vector<WORD> keys;
  // A control id compared with GetDlgCtrlID of the focused window.
  int focused;  // the control that has the focus after the keys
};

void PrintTo(const KeyCase& row, std::ostream* out) { *out << row.name; }

const KeyCase kKeyCases[] = {
    {"CtrlFGoesToTheFilter", {VK_CONTROL, 'F'}, IDC_FILTER},
    {"AltTGoesToTheTrackChoice", {VK_MENU, 'T'}, IDC_TRACK},
    {"AltKGoesToTheKindChoice", {VK_MENU, 'K'}, IDC_KIND},
    {"AltOGoesToTheFormatChoice", {VK_MENU, 'O'}, IDC_FORMAT},
    {"AltNGoesToTheEncodingChoice", {VK_MENU, 'N'}, IDC_ENCODING},
};

class DraftsWindowKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DraftsWindowKeys, MoveTheFocus) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_TRUE(run.WaitForProjects(5));
  run.program().Press(GetParam().keys);
  EXPECT_TRUE(WaitUntil([&] { return run.program().Focus() == run.Control(GetParam().focused); }))
      << "focus on control " << GetDlgCtrlID(run.program().Focus());
}

INSTANTIATE_TEST_SUITE_P(DraftsWindow, DraftsWindowKeys, testing::ValuesIn(kKeyCases),
                         RowName<KeyCase>);

// Starts from the filter after a preview is shown, so the track and kind choices and the preview
// list can take the focus.
TEST(DraftsWindow, TabGoesThroughEveryControlThatTakesTheFocusInOrder) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_TRUE(run.WaitForProjects(5));
  run.Select({L"Plain project"});
  run.WaitForPreview();
  run.program().Press({VK_CONTROL, 'F'});
  ASSERT_TRUE(WaitUntil([&] { return run.program().Focus() == run.Control(IDC_FILTER); }));
  std::vector<int> order;
  // Twelve presses run through the ten controls and wrap back to the first two; each press waits
  // for the focus to leave the previous control before recording the next.
  for (int step = 0; step < 12; ++step) {
    order.push_back(GetDlgCtrlID(run.program().Focus()));
    run.program().Press({VK_TAB});
    const int last = order.back();
    WaitUntil([&] { return GetDlgCtrlID(run.program().Focus()) != last; });
  }
  // Forget folder is disabled for a project of the editor's own folder.
  const std::vector<int> expected = {IDC_FILTER,   IDC_ADD_FOLDER, IDC_REFRESH, IDC_PROJECTS,
                                     IDC_TRACK,    IDC_KIND,       IDC_PREVIEW, IDC_FORMAT,
                                     IDC_ENCODING, IDC_EXPORT,     IDC_FILTER,  IDC_ADD_FOLDER};
  EXPECT_EQ(order, expected);
}

TEST(DraftsWindow, CtrlCCopiesThePreviewsText) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_TRUE(run.WaitForProjects(5));
  run.Select({L"Tagged project"});
  const auto rows = run.WaitForPreview();
  ASSERT_FALSE(rows.empty());
  // Clears the clipboard first so the wait below sees only what Ctrl+C put there.
  run.program().Press({VK_MENU, 'T'});  // out of the filter box, whose Ctrl+C copies its own text
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  run.program().Press({VK_CONTROL, 'C'});
  std::wstring copied;
  WaitUntil([&] {
    if (!OpenClipboard(nullptr)) return false;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      copied = static_cast<const wchar_t*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return !copied.empty();
  });
  // Each cue's text is matched up to its first " / ", i.e. its first line as the preview joins
  // them.
  for (const auto& row : rows) {
    EXPECT_NE(copied.find(row[3].substr(0, row[3].find(L" / "))), std::wstring::npos) << row[3];
  }
}

TEST(DraftsWindow, FollowsItsSizeDownToAMinimum) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_NE(run.window(), nullptr);
  // Asking for 200 by 150 must leave the window at least 720 by 440.
  SetWindowPos(run.window(), nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOMOVE);
  RECT small{};
  GetWindowRect(run.window(), &small);
  EXPECT_GE(small.right - small.left, 720);
  EXPECT_GE(small.bottom - small.top, 440);
  // At the minimum every control lies inside the client area, the lists above the export row.
  RECT client{};
  GetClientRect(run.window(), &client);
  // Relies on the ids from IDC_FILTER_LABEL to IDC_STATUS being consecutive; the four choice boxes
  // are left out of the bounds check.
  for (int id = IDC_FILTER_LABEL; id <= IDC_STATUS; ++id) {
    RECT rect{};
    GetWindowRect(run.Control(id), &rect);
    MapWindowPoints(nullptr, run.window(), reinterpret_cast<POINT*>(&rect), 2);
    if (id == IDC_TRACK || id == IDC_KIND || id == IDC_FORMAT || id == IDC_ENCODING) continue;
    EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= client.right &&
                rect.bottom <= client.bottom)
        << "control " << id;
  }
  // Growing the window must widen the project list with it, to more than 1300 pixels at 1400.
  SetWindowPos(run.window(), nullptr, 0, 0, 1400, 900, SWP_NOZORDER | SWP_NOMOVE);
  RECT list{};
  GetWindowRect(run.Control(IDC_PROJECTS), &list);
  EXPECT_GT(list.right - list.left, 1300);
}

// Moved to a monitor of 150%: Windows suggests a rectangle and the window scales its layout.
TEST(DraftsWindow, LaysItselfOutAgainForTheDpiOfAnotherMonitor) {
  const DraftsMachine machine;
  DraftsWindowRun run(machine);
  ASSERT_NE(run.window(), nullptr);
  auto height = [&](int id) {
    RECT rect{};
    GetWindowRect(run.Control(id), &rect);
    return rect.bottom - rect.top;
  };
  const HWND list = run.Control(IDC_PROJECTS);
  const int filterHeight = height(IDC_FILTER);
  const auto nameWidth = SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0);
  RECT before{};
  GetWindowRect(run.window(), &before);
  const RECT suggested{before.left, before.top, before.left + (before.right - before.left) * 3 / 2,
                       before.top + (before.bottom - before.top) * 3 / 2};
  SendWithRectangle(run.window(), WM_DPICHANGED, MAKEWPARAM(144, 144), suggested);

  RECT after{};
  GetWindowRect(run.window(), &after);
  EXPECT_EQ(after.right - after.left, suggested.right - suggested.left);
  EXPECT_EQ(after.bottom - after.top, suggested.bottom - suggested.top);
  EXPECT_NEAR(height(IDC_FILTER), filterHeight * 3 / 2, 2);
  EXPECT_NEAR(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), nameWidth * 3 / 2, 1);
}

// The sixteen texts of a string table block in one language; empty when the block is missing.
std::vector<std::wstring> TextBlock(HMODULE module, WORD block, LANGID language) {
  std::vector<std::wstring> texts;
  const HRSRC found = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(block), language);
  const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* entry = loaded ? static_cast<const wchar_t*>(LockResource(loaded)) : nullptr;
  for (int i = 0; entry && i < 16; ++i, entry += 1 + static_cast<WORD>(*entry)) {
    texts.emplace_back(entry + 1, static_cast<WORD>(*entry));
  }
  return texts;
}

// Keeps only blocks named by number, whose ids give the texts' ids, and returns TRUE so
// enumeration continues.
BOOL CALLBACK AddBlock(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR blocks) {
  if (IS_INTRESOURCE(name)) {
    reinterpret_cast<std::vector<WORD>*>(blocks)->push_back(
        static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
  }
  return TRUE;
}

// The window's language follows the display's: each text must exist in both, with the same
// mnemonic letter and the same placeholders, whatever the tests' own language shows.
TEST(DraftsWindowTexts, EveryEnglishTextHasAChineseOneWithTheSameLetterAndPlaceholders) {
  const std::string program = ProgramPath(Build::kDrafts);
  const HMODULE module = LoadLibraryExA(program.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  std::vector<WORD> blocks;
  EnumResourceNamesW(module, RT_STRING, AddBlock, reinterpret_cast<LONG_PTR>(&blocks));
  ASSERT_FALSE(blocks.empty());
  // What must agree between two translations: "&" and the letter after it (in either case), and
  // "%N".
  auto marks = [](const std::wstring& text) {
    std::wstring found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] == L'&' || text[i] == L'%') found += {text[i], towupper(text[i + 1])};
    }
    return found;
  };
  for (const WORD block : blocks) {
    const auto english = TextBlock(module, block, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    const auto chinese =
        TextBlock(module, block, MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    ASSERT_EQ(english.size(), 16u) << "block " << block;
    ASSERT_EQ(chinese.size(), 16u) << "block " << block;
    for (int i = 0; i < 16; ++i) {
      // Blocks are numbered from 1, so entry i of block b is text (b - 1) * 16 + i; e.g. block 2,
      // entry 3 is text 19.
      const int id = (block - 1) * 16 + i;
      // A text empty in one language must be empty in the other, so no id exists in just one of
      // them.
      EXPECT_EQ(english[i].empty(), chinese[i].empty()) << "text " << id;
      EXPECT_EQ(marks(english[i]), marks(chinese[i])) << "text " << id;
    }
  }
  FreeLibrary(module);
}

}  // namespace
