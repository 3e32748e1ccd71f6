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
!include FileFunc.nsh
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

; Each user's own registration for PowerPoint (the add-in list entry with AutoLoad, the folder as a
; trusted location) is made in that user's context by the per-user step, VistaplexUserSetup.exe:
; Windows runs the command of an Active Setup component at each user's next sign-in when the
; component's Version is newer than the one it ran for that user. The installer sets the command to
; register, the uninstaller to remove, each time with a new Version (the time of day to the second),
; so every user of the PC, including those who sign in for the first time later, gets the change once.
; An installer elevated by another account or run as SYSTEM writes nothing into the wrong hive.
; The step keeps a copy outside the installation folder, where only administrators may write, so
; that the removal can still run after the folder is gone.
!define ACTIVE_SETUP_KEY "Software\Microsoft\Active Setup\Installed Components\{AD71E3D0-57EF-481B-B12E-DE2BD42372E0}"
!define USER_SETUP_FILE "VistaplexUserSetup.exe"
!define USER_SETUP_FOLDER "$COMMONFILES64\${COMPANY}\${PRODUCT}"
!define USER_SETUP "${USER_SETUP_FOLDER}\${USER_SETUP_FILE}"

!macro VX_ACTIVE_SETUP COMMAND
  ${GetTime} "" "L" $0 $1 $2 $3 $4 $5 $6
  SetRegView 64
  WriteRegStr HKLM "${ACTIVE_SETUP_KEY}" "" "${PRODUCT}"
  WriteRegDWORD HKLM "${ACTIVE_SETUP_KEY}" "IsInstalled" 1
  WriteRegStr HKLM "${ACTIVE_SETUP_KEY}" "StubPath" '"${USER_SETUP}" ${COMMAND} "$INSTDIR"'
  WriteRegStr HKLM "${ACTIVE_SETUP_KEY}" "Version" "$2,$1$0,$4$5,$6"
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
    CreateDirectory "${USER_SETUP_FOLDER}"
    CopyFiles /SILENT "$INSTDIR\${USER_SETUP_FILE}" "${USER_SETUP_FOLDER}"
    !insertmacro VX_ACTIVE_SETUP "/register"
    ; The account that runs the installer has it at once rather than at its next sign-in.
    ExecWait '"${USER_SETUP}" /register "$INSTDIR"'
  ${EndIf}
SectionEnd

Section "Uninstall"
  ; The remote control's settings (Remote.ini and Remote.dat in each user's application data) are
  ; the user's and stay.
  SetShellVarContext all
  Delete "${REMOTE_SHORTCUT}"
  !insertmacro VX_UNINSTALL_FILES
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  !insertmacro VX_REMOVE_INSTALL_PATH 64
  !insertmacro VX_REMOVE_INSTALL_PATH 32
  ; The registration of the account that uninstalls goes now, every other user's at their next
  ; sign-in. The component and the step's copy stay for those sign-ins.
  ${If} ${FileExists} "${USER_SETUP}"
    ExecWait '"${USER_SETUP}" /remove "$INSTDIR"'
    !insertmacro VX_ACTIVE_SETUP "/remove"
  ${EndIf}
  SetRegView 64
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
