; The Windows installer: for the current user, without administrator rights,
; into %LOCALAPPDATA%\Programs\TindleWick. scripts/make_installer.sh builds it:
;   makensis -DVERSION=0.1 -DVERSION_QUAD=0.1.0.0 -DEXE=tindlewick.exe
;            -DICON=tindlewick.ico -DOUTFILE=setup.exe tindlewick.nsi
; Silent: /S; /LOGON=1 or /LOGON=0 chooses "start at log-on" (off unless the
; installed copy had it).
Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include WinMessages.nsh

!define APP "TindleWick"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TindleWick"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The clock's windows (src/platform/win32/form_window.cpp); the main one has the program's title.
!define CLOCK_CLASS "TindleWickForm"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\TindleWick"
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 "ProductName" "${APP}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${APP} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "brannowelt"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 brannowelt"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tindlewick.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The language follows the user's Windows language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"
LangString SecLogonName ${LANG_ENGLISH} "Start at log-on"
LangString SecLogonName ${LANG_JAPANESE} "ログオン時に起動する"
LangString ClockRuns ${LANG_ENGLISH} "${APP} is still running and does not close.$\r$\nClose it, then choose Retry."
LangString ClockRuns ${LANG_JAPANESE} "${APP} が終了しません。$\r$\n${APP} を終了してから［再試行］を選んでください。"

; Closes every running clock as a click on QUIT would (its window's close
; saves its settings), then waits until the program file is free. A clock that
; does not close in 10 s is the user's to close: the installer asks, and ends
; before it has changed anything when told to (or when silent).
!macro CLOSE_CLOCK un
Function ${un}CloseClock
  StrCpy $R1 ""
  StrCpy $R2 0
  ${Do}
    FindWindow $R0 "${CLOCK_CLASS}" "${APP}"
    ${If} $R0 = 0
      ${IfNot} ${FileExists} "$INSTDIR\tindlewick.exe"
        Return
      ${EndIf}
      ; Windows keeps a running program's file from being written.
      ClearErrors
      FileOpen $R3 "$INSTDIR\tindlewick.exe" a
      ${IfNot} ${Errors}
        FileClose $R3
        Return
      ${EndIf}
    ${ElseIf} $R0 <> $R1
      SendMessage $R0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
      StrCpy $R1 $R0
      StrCpy $R2 0
    ${EndIf}
    ${If} $R2 >= 100
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ClockRuns)" /SD IDCANCEL IDRETRY retry
      SetErrorLevel 3
      Abort "$(ClockRuns)"
    retry:
      StrCpy $R1 ""
      StrCpy $R2 0
    ${EndIf}
    Sleep 100
    IntOp $R2 $R2 + 1
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_CLOCK ""
!insertmacro CLOSE_CLOCK "un."

Section "${APP}" SecMain
  SectionIn RO
  Call CloseClock
  SetOutPath "$INSTDIR"
  File "/oname=tindlewick.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\tindlewick.exe" "" "$INSTDIR\tindlewick.exe" 0
  ; Add/Remove programs, for this user.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tindlewick.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "brannowelt"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://tindlewick.brannowelt.example/"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  ; The next section writes it again when chosen.
  DeleteRegValue HKCU "${RUN_KEY}" "${APP}"
SectionEnd

Section /o "$(SecLogonName)" SecLogon
  WriteRegStr HKCU "${RUN_KEY}" "${APP}" '"$INSTDIR\tindlewick.exe"'
SectionEnd

Function .onInit
  ; An upgrade goes where the installed copy is and keeps its log-on choice.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
  ReadRegStr $0 HKCU "${RUN_KEY}" "${APP}"
  ${If} $0 != ""
    !insertmacro SelectSection ${SecLogon}
  ${EndIf}
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/LOGON=" $0
  ${IfNot} ${Errors}
    ${If} $0 == "1"
      !insertmacro SelectSection ${SecLogon}
    ${Else}
      !insertmacro UnselectSection ${SecLogon}
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.CloseClock
  Delete "$INSTDIR\tindlewick.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${APP}.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "${APP}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The settings (HKCU\Software\brannowelt\VARNE) stay: they are the user's.
SectionEnd
