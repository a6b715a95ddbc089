// A large .zvr imported through the Resource Files page of each .NET target, as the user does it:
// the page of a live sheet (in a painter window, as the IDE's project painter shows it), its
// "Search ZVR Files..." button, the host's file dialog answering with the list, and the rows
// shown. Each run times the click until it returns, i.e. until every row is in the list and the
// list is drawn again.
//
// Google Benchmark has no Windows build here, so this program, run under Wine, measures in the
// same manner: several runs of each size on a fresh page, the median and the fastest reported.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "GeneratorModule.h"
#include "IdeSession.h"
#include "host/ZVGuids.h"
#include "host/ZVIGenerator.h"
#include "host/ZVIGeneratorUI.h"
#include "hostshared/hostsharedControl.h"

namespace {

struct Target {
  const char* Name;
  const wchar_t* Module;
  int ResourcePage;  // the page's index in the sheet
  int SearchButton;
  int List;
};

constexpr Target kTargets[] = {{"Desktop", L"desktoptarget.dll", 1, 1214, 1209},
                               {"WebForms", L"aspxtarget.dll", 2, 1061, 1008}};

// `lines` lines naming files and (every tenth) folders below the target folder.
void writeZvr(const std::wstring& path, int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += (i % 10 == 9 ? "styles\\set" + std::to_string(i) + "\\" : "images\\picture" + std::to_string(i) + ".gif") + "\r\n";
  std::ofstream(path.c_str(), std::ios::binary) << text;
}

HWND sheetIn(HWND parent) { return FindWindowExW(parent, nullptr, L"#32770", nullptr); }

// One import on a fresh page: the milliseconds of the click and the rows it left.
std::pair<double, int> importOnce(const zvide::GeneratorModule& module, const Target& target, const std::wstring& answer) {
  ZVIGenerator* generator = module.CreateGenerator();
  void* out = nullptr;
  generator->QueryInterface(&zvguid::IID_ZVIGeneratorUI, &out);
  auto* ui = static_cast<ZVIGeneratorUI*>(out);
  HWND parent = CreateWindowExW(0, L"STATIC", L"painter", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                nullptr, nullptr);
  ui->CreatePages(0, parent);
  HWND sheet = sheetIn(parent);
  SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(target.ResourcePage), 0);
  HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  ZVStubAnswerOpenFileName(reinterpret_cast<const char16_t*>(answer.c_str()), static_cast<std::int32_t>(answer.size() + 1));
  const auto start = std::chrono::steady_clock::now();
  SendDlgItemMessageW(page, target.SearchButton, BM_CLICK, 0, 0);
  UpdateWindow(GetDlgItem(page, target.List));
  const auto end = std::chrono::steady_clock::now();
  ZVStubAnswerOpenFileName(nullptr, 0);
  const int rows = ListView_GetItemCount(GetDlgItem(page, target.List));
  DestroyWindow(parent);
  ui->Release();
  generator->Release();
  return {std::chrono::duration<double, std::milli>(end - start).count(), rows};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  InitCommonControls();
  zvide::PrepareSession();
  // Arguments: runs of each size (3), the largest size (100000).
  const int runs = std::max(1, argc > 1 ? _wtoi(argv[1]) : 3);
  const int largest = argc > 2 ? _wtoi(argv[2]) : 100000;
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::printf("%-40s %12s %12s %8s\n", "Benchmark", "Median", "Fastest", "Rows");
  for (const Target& target : kTargets) {
    const zvide::GeneratorModule module(zvide::BesideProgram(target.Module));
    for (int lines = 1000; lines <= largest; lines *= 10) {
      const std::wstring name = L"zv_page_bench" + std::to_wstring(GetCurrentProcessId()) + L".zvr";
      writeZvr(std::wstring(temp) + name, lines);
      std::wstring answer = std::wstring(temp) + name;
      std::vector<double> times;
      int rows = 0;
      for (int i = 0; i < runs; ++i) {
        const auto [ms, shown] = importOnce(module, target, answer);
        times.push_back(ms);
        rows = shown;
      }
      DeleteFileW((std::wstring(temp) + name).c_str());
      std::sort(times.begin(), times.end());
      const std::string label = std::string("ImportZvrThroughPage/") + target.Name + "/" + std::to_string(lines);
      std::printf("%-40s %9.0f ms %9.0f ms %8d\n", label.c_str(), times[times.size() / 2], times.front(), rows);
      std::fflush(stdout);
    }
  }
  return 0;
}
