; SPDX-License-Identifier: GPL-3.0-or-later
; SPDX-FileCopyrightText: The Zarvo developers
;
; Zarvo's setup program for 64-bit Windows 10 and 11, made by
; tools/windows/build: makensis -DVERSION=... -DSTAGE=... -DOUTFILE=...
; It installs the folder STAGE (the program, its libraries, fonts and
; licences, and the lessons beside the program, which is the folder the
; program reads its cues and phrases from) for the current user or, with
; the rights, for all users; /S installs silently, /AllUsers or
; /CurrentUser chooses without asking.

; A 64-bit setup program: it runs where 32-bit programs cannot (Wine
; without its 32-bit part, Windows without WOW64).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define NAME "Zarvo"
!define PUBLISHER "The Zarvo developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvo"

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${NAME} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "GPL-3.0-or-later"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Zarvo"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh
!include LogicLib.nsh

!define MUI_ICON "${STAGE}\zarvo.ico"
!define MUI_UNICON "${STAGE}\zarvo.ico"
!define MUI_ABORTWARNING
!define MUI_LANGDLL_ALLLANGUAGES

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\licenses\COPYING.txt"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_TOP "$(InstallModeTop)"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_ALLUSERS "$(InstallModeAllUsers)"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_CURRENTUSER "$(InstallModeCurrentUser)"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\zarvo.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Uzbek"
!insertmacro MUI_RESERVEFILE_LANGDLL

; NSIS has no Uzbek texts for the page that asks for whom to install.
LangString MULTIUSER_TEXT_INSTALLMODE_TITLE ${LANG_UZBEK} "Foydalanuvchilarni tanlang"
LangString MULTIUSER_TEXT_INSTALLMODE_SUBTITLE ${LANG_UZBEK} "$(^NameDA) kimlar uchun oʻrnatilishini tanlang."
LangString InstallModeTop ${LANG_ENGLISH} "Select whether you want to install $(^NameDA) only for yourself or for all users of this computer. $(^ClickNext)"
LangString InstallModeTop ${LANG_UZBEK} "$(^NameDA) faqat siz uchunmi yoki bu kompyuterning barcha foydalanuvchilari uchunmi, tanlang. $(^ClickNext)"
LangString InstallModeAllUsers ${LANG_ENGLISH} "Install for anyone using this computer"
LangString InstallModeAllUsers ${LANG_UZBEK} "Bu kompyuterdan foydalanuvchi hamma uchun oʻrnatish"
LangString InstallModeCurrentUser ${LANG_ENGLISH} "Install just for me"
LangString InstallModeCurrentUser ${LANG_UZBEK} "Faqat men uchun oʻrnatish"
LangString SectionProgram ${LANG_ENGLISH} "Zarvo (program and lessons)"
LangString SectionProgram ${LANG_UZBEK} "Zarvo (dastur va darslar)"
LangString SectionDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString SectionDesktop ${LANG_UZBEK} "Ish stolidagi yorliq"
LangString Description ${LANG_ENGLISH} "Business English tutorial for speakers of Uzbek"
LangString Description ${LANG_UZBEK} "Oʻzbek tilida soʻzlashuvchilar uchun biznes ingliz tili darsligi"
LangString Needs64 ${LANG_ENGLISH} "Zarvo needs 64-bit Windows 10 or 11."
LangString Needs64 ${LANG_UZBEK} "Zarvo uchun 64 bitli Windows 10 yoki 11 kerak."
LangString Running ${LANG_ENGLISH} "Zarvo is open. Close it, then try again."
LangString Running ${LANG_UZBEK} "Zarvo ochiq. Uni yoping va qayta urinib koʻring."

; The status of a setup or an uninstall that stopped because Zarvo ran:
; Windows' own code for a file used by another process.
!define RUNNING_STATUS 32

; A running Zarvo of this installation (the program, or zarvo-decks.exe)
; holds its program file, which Windows then lets nobody write or delete:
; an uninstall would leave the program and its libraries behind, and a
; reinstall would mix two versions. So the learner is asked to close it;
; a silent run waits a few seconds for it to end, then stops with
; RUNNING_STATUS and changes nothing.
!macro HELD FILE RESULT
  StrCpy ${RESULT} 0
  ${If} ${FileExists} "${FILE}"
    ClearErrors
    FileOpen $R9 "${FILE}" a
    ${If} ${Errors}
      StrCpy ${RESULT} 1
    ${Else}
      FileClose $R9
    ${EndIf}
  ${EndIf}
!macroend
!macro CLOSE_ZARVO UN
Function ${UN}CloseZarvo
  StrCpy $R1 0
  retry:
    !insertmacro HELD "$INSTDIR\zarvo.exe" $R0
    ${If} $R0 == 0
      !insertmacro HELD "$INSTDIR\zarvo-decks.exe" $R0
    ${EndIf}
    ${If} $R0 == 0
      Return
    ${EndIf}
    ${If} ${Silent}
      ${If} $R1 < 10
        Sleep 500
        IntOp $R1 $R1 + 1
        Goto retry
      ${EndIf}
    ${Else}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" IDRETRY retry
    ${EndIf}
  SetErrorLevel ${RUNNING_STATUS}
  Quit
FunctionEnd
!macroend
!insertmacro CLOSE_ZARVO ""
!insertmacro CLOSE_ZARVO "un."

Section "!$(SectionProgram)" SecProgram
  SectionIn RO
  Call CloseZarvo
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut starts the program in its own folder, where the lessons
  ; (the cue and phrase files) are.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Zarvo.lnk" "$INSTDIR\zarvo.exe" "" "$INSTDIR\zarvo.exe" 0 \
    SW_SHOWNORMAL "" "$(Description)"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Zarvo"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zarvo.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section /o "$(SectionDesktop)" SecDesktop
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\Zarvo.lnk" "$INSTDIR\zarvo.exe" "" "$INSTDIR\zarvo.exe" 0 \
    SW_SHOWNORMAL "" "$(Description)"
SectionEnd

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP|MB_OK "$(Needs64)" /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  !insertmacro MULTIUSER_INIT
  ${IfNot} ${Silent}
    !insertmacro MUI_LANGDLL_DISPLAY
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
  !insertmacro MUI_UNGETLANGUAGE
  Call un.CloseZarvo
FunctionEnd

; Everything the setup program put down, and nothing else: the files of
; the stage (listed at build time), the uninstaller, the shortcuts and the
; registry key.
Section "Uninstall"
  Delete "$SMPROGRAMS\Zarvo.lnk"
  Delete "$DESKTOP\Zarvo.lnk"
  !include "${STAGE_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
