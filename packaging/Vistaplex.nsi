; The Vistaplex installer. Built by scripts/dist.sh from the staged release folder:
;   makensis -DVX_VERSION=1.0.0 -DVX_FILES=<files.nsh> -DVX_OUTFILE=<setup.exe> Vistaplex.nsi
; VX_FILES (written by dist.sh) defines the macros VX_INSTALL_FILES and VX_UNINSTALL_FILES, one
; line per staged file, so the uninstaller removes exactly what the installer put there. Folders are removed only when
; empty, so files that the user added (another catalogue, say) stay.
;
; The installer is a 64-bit program: the engine library is 64-bit, so there is nothing to install
; on 32-bit Windows. Silent use: Setup.exe /S [/D=<folder>], Uninstall.exe /S.

!ifndef VX_VERSION
  !error "VX_VERSION must be defined (see the head of this file)"
!endif
!ifndef VX_FILES
  !error "VX_FILES must be defined (see the head of this file)"
!endif
!ifndef VX_OUTFILE
  !error "VX_OUTFILE must be defined (see the head of this file)"
!endif
!ifndef VX_TARGET
  !define VX_TARGET amd64-unicode
!endif

Unicode true
Target ${VX_TARGET}
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include LogicLib.nsh
!include x64.nsh
!include "${VX_FILES}"

!define PRODUCT "Vistaplex"
!define COMPANY "Lumenwald"
!define SETTINGS_KEY "Software\${COMPANY}\${PRODUCT}"
!define COMPANY_KEY "Software\${COMPANY}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The add-in package, which PowerPoint loads at start for the users it is registered for.
!define ADDIN_FILE "Vistaplex.ppam"
; The remote control's Start-menu shortcut, for every user of the machine.
!define REMOTE_SHORTCUT "$SMPROGRAMS\Vistaplex Remote.lnk"

Name "${PRODUCT} ${VX_VERSION}"
OutFile "${VX_OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VX_VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VX_VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VX_VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) ${COMPANY}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows and 64-bit PowerPoint." /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

; The installation folder in one registry view.
!macro VX_WRITE_INSTALL_PATH VIEW
  SetRegView ${VIEW}
  WriteRegStr HKLM "${SETTINGS_KEY}" "InstallPath" "$INSTDIR"
!macroend

; Removes the installation folder's value from one view, unless another installation wrote its
; own folder there since, and then the keys when nothing else is left in them.
!macro VX_REMOVE_INSTALL_PATH VIEW
  SetRegView ${VIEW}
  ClearErrors
  ReadRegStr $0 HKLM "${SETTINGS_KEY}" "InstallPath"
  ${IfNot} ${Errors}
  ${AndIf} $0 == $INSTDIR
    DeleteRegValue HKLM "${SETTINGS_KEY}" "InstallPath"
  ${EndIf}
  DeleteRegKey /ifempty HKLM "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKLM "${COMPANY_KEY}"
!macroend

; PowerPoint loads the add-ins listed under its per-user AddIns key at start: a key named after
; the add-in with its full Path and AutoLoad 1, for each Office version that runs 64-bit VBA 7:
; 2010 (14.0), 2013 (15.0), 2016 and later (16.0). The installer registers it for the user who
; runs it; docs/user-guide.md tells how to register it for the other users of the PC.
!macro VX_ADDIN_KEYS MACRO
  !insertmacro ${MACRO} "14.0"
  !insertmacro ${MACRO} "15.0"
  !insertmacro ${MACRO} "16.0"
!macroend

!macro VX_REGISTER_ADDIN VERSION
  WriteRegStr HKCU "Software\Microsoft\Office\${VERSION}\PowerPoint\AddIns\${PRODUCT}" "Path" "$INSTDIR\${ADDIN_FILE}"
  WriteRegDWORD HKCU "Software\Microsoft\Office\${VERSION}\PowerPoint\AddIns\${PRODUCT}" "AutoLoad" 1
!macroend

; Removes the registration when it is this installation's, then the keys above it that are left
; empty (they were made for it when that Office version was never installed).
!macro VX_UNREGISTER_ADDIN VERSION
  ClearErrors
  ReadRegStr $0 HKCU "Software\Microsoft\Office\${VERSION}\PowerPoint\AddIns\${PRODUCT}" "Path"
  ${IfNot} ${Errors}
  ${AndIf} $0 == "$INSTDIR\${ADDIN_FILE}"
    DeleteRegKey HKCU "Software\Microsoft\Office\${VERSION}\PowerPoint\AddIns\${PRODUCT}"
  ${EndIf}
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Office\${VERSION}\PowerPoint\AddIns"
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Office\${VERSION}\PowerPoint"
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Office\${VERSION}"
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Office"
!macroend

Section "Vistaplex"
  !insertmacro VX_INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ${If} ${FileExists} "$INSTDIR\VistaplexRemote.exe"
    SetShellVarContext all
    CreateShortCut "${REMOTE_SHORTCUT}" "$INSTDIR\VistaplexRemote.exe" "" "$INSTDIR\VistaplexRemote.exe" 0
  ${EndIf}

  ; The engine (64-bit) and the programs (32-bit) read the value in their own views.
  !insertmacro VX_WRITE_INSTALL_PATH 64
  !insertmacro VX_WRITE_INSTALL_PATH 32

  SetRegView 64
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VX_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  ${If} ${FileExists} "$INSTDIR\${ADDIN_FILE}"
    !insertmacro VX_ADDIN_KEYS VX_REGISTER_ADDIN
  ${EndIf}
SectionEnd

Section "Uninstall"
  ; The remote control's settings (Remote.ini in each user's application data) are the user's
  ; and stay.
  SetShellVarContext all
  Delete "${REMOTE_SHORTCUT}"
  !insertmacro VX_UNINSTALL_FILES
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  !insertmacro VX_REMOVE_INSTALL_PATH 64
  !insertmacro VX_REMOVE_INSTALL_PATH 32
  SetRegView 64
  !insertmacro VX_ADDIN_KEYS VX_UNREGISTER_ADDIN
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
