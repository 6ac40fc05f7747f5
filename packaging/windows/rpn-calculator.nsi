; The setup program a home user double-clicks, built by makensis (scripts/package.sh windows): a
; welcome page, the licence, the progress of the copy and a finish page that offers to start the
; program. Like the MSI it installs for the current user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\RPN Calculator, with a Start-menu shortcut and one entry in the list of
; installed apps, under a key that never changes: any build of any version replaces the installed
; one, bar a newer version, which it refuses to replace. It brings its own uninstaller.
; A copy of the program running from that folder is closed, after asking, before any file is
; touched. Where the MSI has installed the product, it says so and stops.
; Defines: VERSION (x.y.z), PUBLISHER, ICON (the .ico), LICENSE_FILE, FILES (the generated list of
; staged files, see package.sh), HELPER_DIR (the folder of the installers' helper DLL, a plug-in
; here), MSI_UPGRADE_CODE (the MSI's), OUTFILE; SIGN (optional), a command that signs the file
; named %1.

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
!addplugindir /amd64-unicode "${HELPER_DIR}"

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
; asked first (a silent run answers OK); the copy started from $INSTDIR, and no other, gets
; WM_CLOSE, as when its window is closed, and is ended outright only when it has not gone after
; five seconds (the helper's CloseProgramIn).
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
        rpn_installer_helper::CloseProgramIn "$INSTDIR"
        Pop $0
      ${ElseIf} $1 > 20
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

; Stops setup with STATUS, saying why: in a message box, or, when silent, on its standard output,
; where a deployment script that keeps the output finds it.
!macro STOP_SETUP MESSAGE STATUS
  MessageBox MB_ICONSTOP "${MESSAGE}" /SD IDOK
  ${If} ${Silent}
    System::Call 'kernel32::GetStdHandle(i -11) p .R9'
    ${If} $R9 != 0
    ${AndIf} $R9 != -1
      FileWrite $R9 "${MESSAGE}$\r$\n"
    ${EndIf}
  ${EndIf}
  SetErrorLevel ${STATUS}
  Quit
!macroend

Function .onInit
  ; Installed by the MSI as well, the product would have two entries in the list of installed apps,
  ; each removing the files the other relies on: the MSI's installation stays, unchanged.
  System::Call 'msi::MsiEnumRelatedProductsW(w "{${MSI_UPGRADE_CODE}}", i 0, i 0, w .r1) i .r0'
  ${If} $0 = 0
    !insertmacro STOP_SETUP "RPN Calculator is already installed from its Windows Installer package (MSI). Uninstall it in Settings > Apps, then run this setup program again." 4
  ${EndIf}
  ; A newer version stays: replacing it would be a downgrade.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" DisplayVersion
  ${If} $0 != ""
    ${VersionCompare} "$0" "${VERSION}" $1
    ${If} $1 = 1
      !insertmacro STOP_SETUP "A newer version of RPN Calculator ($0) is already installed." 3
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "RPN Calculator"
  Call CloseRunningProgram
  ; The installed version is removed by its own uninstaller, which knows its files, so that none
  ; the new version no longer has is left behind.
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    DetailPrint "Removing the installed version"
    ExecWait '"$INSTDIR\${UNINSTALLER}" /S /REPLACING _?=$INSTDIR' $0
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
  ; _?= runs the uninstaller where it is, instead of from a copy that NSIS would start in the
  ; temporary folder before returning at once: whoever runs this waits for the end and gets its
  ; status. It takes the rest of the line, unquoted.
  WriteRegStr HKCU "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
SectionEnd

Section "Uninstall"
  Call un.CloseRunningProgram
  !insertmacro UNINSTALL_FILES
  ${If} ${FileExists} "$INSTDIR\${PROGRAM}"
    Abort "RPN Calculator could not be removed."
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Running where it is (_?=), the uninstaller cannot delete its own file, which Windows holds
  ; while it runs, but it can move it out, into a temporary file, as the copy NSIS runs otherwise
  ; is. Where that is refused (the temporary folder on another drive; Wine) the file and then the
  ; folder go at the next start, unless a setup program replacing this version (/REPLACING)
  ; deletes the file itself once this has ended and installs into the folder again.
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    GetTempFileName $0
    Delete $0
    ClearErrors
    Rename "$INSTDIR\${UNINSTALLER}" $0
    ${If} ${Errors}
      ClearErrors
      ${un.GetOptions} $CMDLINE "/REPLACING" $0
      ${If} ${Errors}
        Delete /REBOOTOK "$INSTDIR\${UNINSTALLER}"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  SetOutPath "$TEMP"
  RMDir "$INSTDIR"
  ${If} ${RebootFlag}
    RMDir /REBOOTOK "$INSTDIR"
  ${EndIf}
  ; Programs goes too when nothing else is left in it, as with the MSI; after the folder, when that
  ; is left for the next start.
  ${If} ${RebootFlag}
    RMDir /REBOOTOK "$LOCALAPPDATA\Programs"
  ${Else}
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}
  Delete "$SMPROGRAMS\RPN Calculator.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
