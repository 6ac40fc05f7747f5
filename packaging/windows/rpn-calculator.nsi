; The setup program a home user double-clicks, built by makensis (scripts/package.sh windows): a
; welcome page, the licence, the progress of the copy and a finish page that offers to start the
; program. Like the MSI it installs for the current user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\RPN Calculator, with a Start-menu shortcut and one entry in the list of
; installed apps, under a key that never changes: any build of any version replaces the installed
; one, bar a newer version, which it refuses to replace. It brings its own uninstaller.
; A running copy of the installed program is closed, after asking, before any file is touched.
; Defines: VERSION (x.y.z), PUBLISHER, ICON (the .ico), LICENSE_FILE, FILES (the generated list of
; staged files, see package.sh), OUTFILE; SIGN (optional), a command that signs the file named %1.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; No directory page: the place is fixed, as the MSI's is.
InstallDir "$LOCALAPPDATA\Programs\RPN Calculator"
Name "RPN Calculator"
OutFile "${OUTFILE}"
BrandingText "RPN Calculator ${VERSION}"
!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"'
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include "${FILES}"

!define PROGRAM "rpn-calculator.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\RPN Calculator"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_FINISHPAGE_RUN_TEXT "Start RPN Calculator"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductName "RPN Calculator"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileDescription "RPN Calculator Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} LegalCopyright "${PUBLISHER}"

; Closes the installed program when it runs, so that every file can be replaced or removed at
; once, with no reboot: Windows refuses to open a running program's file for writing. The user is
; asked first (a silent run answers OK); the program gets WM_CLOSE, as when its window is closed,
; and is ended outright only when it has not gone after five seconds.
!macro CLOSE_RUNNING_PROGRAM un
  Function ${un}CloseRunningProgram
    Push $0
    Push $1
    StrCpy $1 0
    ${DoWhile} ${FileExists} "$INSTDIR\${PROGRAM}"
      ClearErrors
      FileOpen $0 "$INSTDIR\${PROGRAM}" a
      ${IfNot} ${Errors}
        FileClose $0
        ${Break}
      ${EndIf}
      ${If} $1 = 0
        MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "RPN Calculator is running.$\r$\n$\r$\nChoose OK to close it and go on, or Cancel to stop here and leave it open." /SD IDOK IDOK close
        Abort "RPN Calculator is running; nothing was changed."
        close:
        DetailPrint "Closing RPN Calculator"
        nsExec::Exec '"$SYSDIR\taskkill.exe" /IM ${PROGRAM}'
        Pop $0
      ${ElseIf} $1 = 20
        nsExec::Exec '"$SYSDIR\taskkill.exe" /F /IM ${PROGRAM}'
        Pop $0
      ${ElseIf} $1 > 40
        MessageBox MB_ICONSTOP "RPN Calculator could not be closed. Close it and try again." /SD IDOK
        Abort "RPN Calculator could not be closed; nothing was changed."
      ${EndIf}
      IntOp $1 $1 + 1
      Sleep 250
    ${Loop}
    Pop $1
    Pop $0
  FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAM ""
!insertmacro CLOSE_RUNNING_PROGRAM "un."

Function .onInit
  ; A newer version stays: replacing it would be a downgrade.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" DisplayVersion
  ${If} $0 != ""
    ${VersionCompare} "$0" "${VERSION}" $1
    ${If} $1 = 1
      MessageBox MB_ICONSTOP "A newer version of RPN Calculator ($0) is already installed." /SD IDOK
      SetErrorLevel 3
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "RPN Calculator"
  Call CloseRunningProgram
  ; The installed version is removed by its own uninstaller, which knows its files, so that none
  ; the new version no longer has is left behind.
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    DetailPrint "Removing the installed version"
    ExecWait '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR' $0
    ${If} $0 <> 0
      Abort "The installed version could not be removed (status $0)."
    ${EndIf}
    Delete "$INSTDIR\${UNINSTALLER}"
  ${EndIf}

  !insertmacro INSTALL_FILES
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\RPN Calculator.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0 \
    SW_SHOWNORMAL "" "Calculate in Reverse Polish Notation"

  ; The entry in Settings > Apps, filled in as Windows' own programs fill theirs.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayName "RPN Calculator"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" EstimatedSize $0
  WriteRegStr HKCU "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
SectionEnd

Section "Uninstall"
  Call un.CloseRunningProgram
  !insertmacro UNINSTALL_FILES
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  ; Programs goes too when nothing else is left in it, as with the MSI.
  RMDir "$LOCALAPPDATA\Programs"
  Delete "$SMPROGRAMS\RPN Calculator.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
