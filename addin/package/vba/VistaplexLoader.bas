Attribute VB_Name = "VistaplexLoader"
' Loads the engine library and the add-in core from the installation folder when the host loads
' the add-in, so that the Declare lines of the other modules, which name the libraries without a
' folder, resolve to these copies. The folder is the "InstallPath" value under
' HKEY_LOCAL_MACHINE\Software\Lumenwald\Vistaplex, as the programs read it.
Option Explicit

Private Declare PtrSafe Function LoadLibraryW Lib "kernel32" (ByVal fileName As LongPtr) As LongPtr
Private Declare PtrSafe Function RegGetValueW Lib "advapi32" (ByVal key As LongPtr, ByVal subKey As LongPtr, ByVal valueName As LongPtr, ByVal flags As Long, ByRef valueType As Long, ByVal data As LongPtr, ByRef dataBytes As Long) As Long
' The version the core was built as, to compare with the package's own.
Private Declare PtrSafe Function CoreVistaplexAddInVersion Lib "VistaplexAddIn.dll" Alias "VistaplexAddInVersion" (ByVal buffer As LongPtr, ByVal capacity As Long) As Long

Private Const HKEY_LOCAL_MACHINE As Long = &H80000002
Private Const RRF_RT_REG_SZ As Long = &H2
Private Const ERROR_SUCCESS As Long = 0
Private Const ERROR_BAD_EXE_FORMAT As Long = 193
Private Const SETTINGS_KEY As String = "Software\Lumenwald\Vistaplex"
Private Const MESSAGE_TITLE As String = "Vistaplex"

' The libraries in the order they load: the engine first, which the core calls.
Private Const ENGINE_LIBRARY As String = "Vistaplx.dll"
Private Const CORE_LIBRARY As String = "VistaplexAddIn.dll"

Private librariesLoaded As Boolean

Public Sub Auto_Open()
    LoadVistaplexLibraries
End Sub

' True when both libraries are loaded; otherwise shows why not, once per attempt.
Public Function LoadVistaplexLibraries() As Boolean
    If librariesLoaded Then
        LoadVistaplexLibraries = True
        Exit Function
    End If
    Dim folder As String
    folder = InstallFolder()
    If Len(folder) = 0 Then
        MsgBox "Vistaplex cannot find its installation folder: the value ""InstallPath"" under " & _
               "HKEY_LOCAL_MACHINE\" & SETTINGS_KEY & " is missing." & vbCrLf & vbCrLf & _
               "Please run the Vistaplex setup again.", vbCritical, MESSAGE_TITLE
        Exit Function
    End If
    If Right$(folder, 1) <> "\" Then folder = folder & "\"
    If Not LoadFromFolder(folder, ENGINE_LIBRARY) Then Exit Function
    If Not LoadFromFolder(folder, CORE_LIBRARY) Then Exit Function
    librariesLoaded = True
    LoadVistaplexLibraries = True
End Function

' The "InstallPath" value, or "" when it is missing or not a string.
Private Function InstallFolder() As String
    Dim valueType As Long, dataBytes As Long, buffer As String
    dataBytes = 0
    If RegGetValueW(HKEY_LOCAL_MACHINE, StrPtr(SETTINGS_KEY), StrPtr("InstallPath"), RRF_RT_REG_SZ, valueType, 0, dataBytes) <> ERROR_SUCCESS Then Exit Function
    If dataBytes < 2 Then Exit Function
    buffer = String$(dataBytes \ 2, vbNullChar)
    If RegGetValueW(HKEY_LOCAL_MACHINE, StrPtr(SETTINGS_KEY), StrPtr("InstallPath"), RRF_RT_REG_SZ, valueType, StrPtr(buffer), dataBytes) <> ERROR_SUCCESS Then Exit Function
    ' The value's bytes include its terminating NUL.
    If InStr(buffer, vbNullChar) > 0 Then buffer = Left$(buffer, InStr(buffer, vbNullChar) - 1)
    InstallFolder = buffer
End Function

Private Function LoadFromFolder(ByVal folder As String, ByVal library As String) As Boolean
    Dim path As String, errorCode As Long
    path = folder & library
    If Dir$(path) = "" Then
        MsgBox "Vistaplex cannot find " & path & "." & vbCrLf & vbCrLf & _
               "Please run the Vistaplex setup again.", vbCritical, MESSAGE_TITLE
        Exit Function
    End If
    If LoadLibraryW(StrPtr(path)) = 0 Then
        errorCode = Err.LastDllError
        If errorCode = ERROR_BAD_EXE_FORMAT Then
            MsgBox "Vistaplex needs the 64-bit edition of PowerPoint: " & path & " is a 64-bit library.", vbCritical, MESSAGE_TITLE
        Else
            MsgBox "Vistaplex cannot load " & path & " (system error " & errorCode & ")." & vbCrLf & vbCrLf & _
                   "Please run the Vistaplex setup again.", vbCritical, MESSAGE_TITLE
        End If
        Exit Function
    End If
    LoadFromFolder = True
End Function
