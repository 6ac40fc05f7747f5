// Closes the copies of the calculator started from the folder an installer installs to, and no
// other: a copy started from an unzipped folder elsewhere keeps running, with the numbers on its
// stack. Each copy's windows get WM_CLOSE, as when the user closes them; a copy still there five
// seconds later is ended outright. Windows refuses to replace or remove a running program's files,
// so the installers call this before they touch any:
// - the MSI as a custom action, CloseInstalledProgram, for the folder in its INSTALLDIR property;
// - the setup program and its uninstaller as an NSIS plug-in, CloseProgramIn, for the folder on
//   top of its stack, leaving there the number of copies that could not be ended.
#include <windows.h>

#include <msiquery.h>
#include <tlhelp32.h>

namespace {

constexpr wchar_t programName[] = L"rpn-calculator.exe";
constexpr DWORD graceMilliseconds = 5000;
constexpr DWORD pathCapacity = 32768;

bool samePath(const wchar_t* a, const wchar_t* b) {
  return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

// The program's full path in FOLDER, written as processes report theirs: absolute, long names,
// whether or not FOLDER ends with a backslash.
bool programPathIn(const wchar_t* folder, wchar_t* path) {
  static wchar_t full[pathCapacity];
  DWORD length = GetFullPathNameW(folder, pathCapacity, full, nullptr);
  if (length == 0 || length >= pathCapacity - sizeof programName) return false;
  while (length > 0 && (full[length - 1] == L'\\' || full[length - 1] == L'/')) full[--length] = L'\0';
  lstrcatW(full, L"\\");
  lstrcatW(full, programName);
  DWORD longLength = GetLongPathNameW(full, path, pathCapacity);
  if (longLength == 0 || longLength >= pathCapacity) lstrcpyW(path, full);
  return true;
}

struct Copies {
  HANDLE process[MAXIMUM_WAIT_OBJECTS];
  DWORD id[MAXIMUM_WAIT_OBJECTS];
  DWORD count = 0;
};

void findCopiesOf(const wchar_t* program, Copies& copies) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && copies.count < MAXIMUM_WAIT_OBJECTS;
       more = Process32NextW(snapshot, &entry)) {
    if (!samePath(entry.szExeFile, programName)) continue;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE, FALSE,
                                 entry.th32ProcessID);
    if (process == nullptr) continue;
    static wchar_t image[pathCapacity];
    static wchar_t longImage[pathCapacity];
    DWORD size = pathCapacity;
    bool ours = false;
    if (QueryFullProcessImageNameW(process, 0, image, &size)) {
      DWORD longLength = GetLongPathNameW(image, longImage, pathCapacity);
      ours = samePath(longLength > 0 && longLength < pathCapacity ? longImage : image, program);
    }
    if (ours) {
      copies.process[copies.count] = process;
      copies.id[copies.count++] = entry.th32ProcessID;
    } else {
      CloseHandle(process);
    }
  }
  CloseHandle(snapshot);
}

BOOL CALLBACK askToClose(HWND window, LPARAM context) {
  const auto& copies = *reinterpret_cast<const Copies*>(context);
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  for (DWORD i = 0; i < copies.count; ++i) {
    if (copies.id[i] == id && IsWindowVisible(window)) PostMessageW(window, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

// Returns how many copies are still running.
DWORD closeProgramIn(const wchar_t* folder) {
  static wchar_t program[pathCapacity];
  if (folder == nullptr || folder[0] == L'\0' || !programPathIn(folder, program)) return 0;
  Copies copies;
  findCopiesOf(program, copies);
  if (copies.count == 0) return 0;
  EnumWindows(askToClose, reinterpret_cast<LPARAM>(&copies));
  WaitForMultipleObjects(copies.count, copies.process, TRUE, graceMilliseconds);
  DWORD running = 0;
  for (DWORD i = 0; i < copies.count; ++i) {
    if (WaitForSingleObject(copies.process[i], 0) == WAIT_TIMEOUT) {
      TerminateProcess(copies.process[i], 1);
      if (WaitForSingleObject(copies.process[i], graceMilliseconds) == WAIT_TIMEOUT) ++running;
    }
    CloseHandle(copies.process[i]);
  }
  return running;
}

// The NSIS plug-in interface: strings on a linked stack of string_size characters each.
struct NsisStackEntry {
  NsisStackEntry* next;
  wchar_t text[1];
};

}  // namespace

extern "C" __declspec(dllexport) UINT __stdcall CloseInstalledProgram(MSIHANDLE install) {
  static wchar_t folder[pathCapacity];
  DWORD size = pathCapacity;
  if (MsiGetPropertyW(install, L"INSTALLDIR", folder, &size) == ERROR_SUCCESS) closeProgramIn(folder);
  // The installation goes on either way: Windows Installer replaces a file still in use at the
  // next start.
  return ERROR_SUCCESS;
}

extern "C" __declspec(dllexport) void __cdecl CloseProgramIn(HWND, int stringSize, wchar_t*,
                                                             NsisStackEntry** stackTop, void*) {
  if (stackTop == nullptr || *stackTop == nullptr || stringSize <= 0) return;
  NsisStackEntry* top = *stackTop;
  *stackTop = top->next;
  DWORD running = closeProgramIn(top->text);
  GlobalFree(top);
  auto* result = static_cast<NsisStackEntry*>(
      GlobalAlloc(GPTR, sizeof(NsisStackEntry) + static_cast<SIZE_T>(stringSize) * sizeof(wchar_t)));
  if (result == nullptr) return;
  wsprintfW(result->text, L"%lu", running);
  result->next = *stackTop;
  *stackTop = result;
}
