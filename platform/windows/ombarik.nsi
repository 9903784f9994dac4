; The Windows installer: installs Ombarik for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Ombarik (the program keeps its settings and working files in its own
; folder, so the folder must be the user's), with a Start-menu shortcut and an uninstaller listed
; under the user's installed programs. /S installs silently.
;   makensis -DSOURCE=<program folder> -DUNINSTALL_FILES=<list> -DVERSION=<x.y> -DOUTFILE=<setup.exe>
;            -DICON=<ico> ombarik.nsi
Unicode true
Target amd64-unicode
!include "MUI2.nsh"

Name "Ombarik"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Ombarik"
InstallDirRegKey HKCU "Software\Ombarik" "InstallDir"
SetCompressor /SOLID lzma
BrandingText "Ombarik ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ombarik"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\ombarik.exe"

; NSIS's Indonesian pages say "instalasi" and "di instal"; Indonesian says "pemasangan" and
; "dipasang", as Windows' own Indonesian does.
!define MUI_WELCOMEPAGE_TITLE "Selamat datang di pemasangan $(^NameDA)"
!define MUI_WELCOMEPAGE_TEXT "Program ini akan memasang $(^NameDA) di komputer Anda.$\r$\n$\r$\nTutup program lain sebelum memulai pemasangan, agar berkas yang terkait dapat diperbarui tanpa menyalakan ulang komputer.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_HEADER_TEXT "Pilih Lokasi Pemasangan"
!define MUI_PAGE_HEADER_SUBTEXT "Pilih folder tempat $(^NameDA) dipasang."
!define MUI_DIRECTORYPAGE_TEXT_TOP "$(^NameDA) akan dipasang di folder berikut. Untuk memilih folder lain, tekan Cari lalu pilih foldernya. Tekan Pasang untuk mulai memasang."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Folder pemasangan"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "Memasang"
!define MUI_PAGE_HEADER_SUBTEXT "Mohon tunggu, $(^NameDA) sedang dipasang."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Pemasangan Selesai"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "$(^NameDA) sudah dipasang."
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Pemasangan Dibatalkan"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Pemasangan tidak selesai."
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Pemasangan $(^NameDA) selesai"
!define MUI_FINISHPAGE_TEXT "$(^NameDA) sudah dipasang di komputer Anda.$\r$\n$\r$\nTekan Selesai untuk menutup program ini."
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Indonesian"
InstallButtonText "&Pasang"

; Sets $0 to 1 when the files $1 and $2 hold the same bytes, to 0 otherwise.
Function un.SameFile
  StrCpy $0 0
  ClearErrors
  FileOpen $3 $1 r
  IfErrors same_done
  FileOpen $4 $2 r
  IfErrors same_close_a
  same_loop:
    ClearErrors
    FileReadByte $3 $5
    IfErrors same_end_a
    FileReadByte $4 $6
    IfErrors same_close_both
    StrCmp $5 $6 same_loop same_close_both
  same_end_a:
    ClearErrors
    FileReadByte $4 $6
    IfErrors 0 same_close_both
    StrCpy $0 1
  same_close_both:
    FileClose $4
  same_close_a:
    FileClose $3
  same_done:
FunctionEnd

Section "Ombarik"
  SetOutPath "$INSTDIR"
  File /r /x preprnbcd.lrf "${SOURCE}\*.*"
  ; The program's single-print template is made only where there is none: a template the user
  ; changed stays as it is through an update.
  IfFileExists "$INSTDIR\preprnbcd.lrf" template_kept
  File "${SOURCE}\preprnbcd.lrf"
  template_kept:
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Ombarik.lnk" "$INSTDIR\ombarik.exe"
  WriteRegStr HKCU "Software\Ombarik" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Ombarik"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ombarik.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Takes away what the installer put there, and the files the program itself writes into its
; folder (settings, working image, hand-off files); anything else the user put there stays: a
; preprnbcd.lrf the user changed, and the user's data folder (%APPDATA%\Ombarik: their labels,
; their list), which the installer never touches.
Section "Uninstall"
  Delete "$SMPROGRAMS\Ombarik.lnk"
  InitPluginsDir
  File "/oname=$PLUGINSDIR\preprnbcd-asli.lrf" "${SOURCE}\preprnbcd.lrf"
  StrCpy $1 "$INSTDIR\preprnbcd.lrf"
  StrCpy $2 "$PLUGINSDIR\preprnbcd-asli.lrf"
  Call un.SameFile
  StrCmp $0 1 0 template_changed
  Delete "$INSTDIR\preprnbcd.lrf"
  template_changed:
  !include "${UNINSTALL_FILES}" ; every other file the installer put there, then its folders
  Delete "$INSTDIR\obkset.cfg"
  Delete "$INSTDIR\out.png"
  Delete "$INSTDIR\out.png.lock"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Ombarik"
SectionEnd
