Attribute VB_Name = "VistaplexLoader"
' Loads the engine library and the add-in core from the installation folder when the host loads
' the add-in, so that the Declare lines of the other modules, which name the libraries without a
' folder, resolve to these copies. The folder is the "InstallPath" value under
' HKEY_LOCAL_MACHINE\Software\Lumenwald\Vistaplex, as the programs read it.
' What goes wrong is said in a box while the host is on the screen. A host started unseen by a
' program (automation) has nobody to answer a box, and the calling program would wait on it: the
' failure then goes to the Windows event log (Application log, source "Vistaplex").
' The build writes the package's version into PACKAGE_VERSION from the project's one version
' number; the core must report the same one.
Option Explicit

Private Declare PtrSafe Function LoadLibraryW Lib "kernel32" (ByVal fileName As LongPtr) As LongPtr
Private Declare PtrSafe Function GetFileAttributesW Lib "kernel32" (ByVal fileName As LongPtr) As Long
Private Declare PtrSafe Function RegGetValueW Lib "advapi32" (ByVal key As LongPtr, ByVal subKey As LongPtr, ByVal valueName As LongPtr, ByVal flags As Long, ByRef valueType As Long, ByVal data As LongPtr, ByRef dataBytes As Long) As Long
Private Declare PtrSafe Function RegisterEventSourceW Lib "advapi32" (ByVal serverName As LongPtr, ByVal sourceName As LongPtr) As LongPtr
Private Declare PtrSafe Function ReportEventW Lib "advapi32" (ByVal eventLog As LongPtr, ByVal eventType As Integer, ByVal category As Integer, ByVal eventId As Long, ByVal userSid As LongPtr, ByVal stringCount As Integer, ByVal dataBytes As Long, ByRef strings As LongPtr, ByVal rawData As LongPtr) As Long
Private Declare PtrSafe Function DeregisterEventSource Lib "advapi32" (ByVal eventLog As LongPtr) As Long
' The version the core was built as, to compare with the package's own.
Private Declare PtrSafe Function CoreVistaplexAddInVersion Lib "VistaplexAddIn.dll" Alias "VistaplexAddInVersion" (ByVal buffer As LongPtr, ByVal capacity As Long) As Long

Private Const HKEY_LOCAL_MACHINE As Long = &H80000002
Private Const RRF_RT_REG_SZ As Long = &H2
Private Const ERROR_SUCCESS As Long = 0
Private Const ERROR_BAD_EXE_FORMAT As Long = 193
Private Const INVALID_FILE_ATTRIBUTES As Long = -1
Private Const FILE_ATTRIBUTE_DIRECTORY As Long = &H10
Private Const EVENTLOG_ERROR_TYPE As Integer = 1
Private Const EVENT_ID_FAILURE As Long = 1000
Private Const EVENT_SOURCE As String = "Vistaplex"
Private Const SETTINGS_KEY As String = "Software\Lumenwald\Vistaplex"
Private Const MESSAGE_TITLE As String = "Vistaplex"
Private Const SETUP_AGAIN As String = "Please run the Vistaplex setup again."
Private Const PACKAGE_VERSION As String = "@VX_VERSION@"

' The libraries in the order they load: the engine first, which the core calls.
Private Const ENGINE_LIBRARY As String = "Vistaplx.dll"
Private Const CORE_LIBRARY As String = "VistaplexAddIn.dll"

Private librariesLoaded As Boolean
' While set, failures are not told: the ribbon asks for its texts many times.
Private quiet As Boolean

Public Sub Auto_Open()
    On Error GoTo Failed
    LoadVistaplexLibraries
    Exit Sub
Failed:
    ReportVistaplexFailure "Vistaplex could not start: " & Err.Description & " (error " & Err.Number & ")."
End Sub

' The host unloads the add-in (or ends): the running session ends with it.
Public Sub Auto_Close()
    On Error Resume Next
    If librariesLoaded Then ExitVistaplexSession
End Sub

' True when both libraries are loaded and the core is of the package's version; otherwise says
' why not.
Public Function LoadVistaplexLibraries() As Boolean
    On Error Resume Next
    LoadVistaplexLibraries = LoadLibraries()
End Function

' The same without telling why not: for the ribbon's texts, which the host asks for many times.
Public Function VistaplexLibrariesReady() As Boolean
    On Error Resume Next
    quiet = True
    VistaplexLibrariesReady = LoadLibraries()
    quiet = False
End Function

Private Function LoadLibraries() As Boolean
    On Error GoTo Failed
    If librariesLoaded Then
        LoadLibraries = True
        Exit Function
    End If
    Dim folder As String
    folder = InstallFolder()
    If Len(folder) = 0 Then
        ReportVistaplexFailure "Vistaplex cannot find its installation folder: the value ""InstallPath"" under " & _
                               "HKEY_LOCAL_MACHINE\" & SETTINGS_KEY & " is missing." & vbCrLf & vbCrLf & SETUP_AGAIN
        Exit Function
    End If
    If Right$(folder, 1) <> "\" Then folder = folder & "\"
    If Not LoadFromFolder(folder, ENGINE_LIBRARY) Then Exit Function
    If Not LoadFromFolder(folder, CORE_LIBRARY) Then Exit Function
    If Not VersionsMatch(folder & CORE_LIBRARY) Then Exit Function
    librariesLoaded = True
    LoadLibraries = True
    Exit Function
Failed:
    ReportVistaplexFailure "Vistaplex could not load its libraries: " & Err.Description & " (error " & Err.Number & ")." & _
                           vbCrLf & vbCrLf & SETUP_AGAIN
End Function

' Tells the user, or the administrator when the host runs unseen, what went wrong. Never raises.
Public Sub ReportVistaplexFailure(ByVal text As String)
    On Error Resume Next
    If quiet Then Exit Sub
    If HostVisible() Then
        MsgBox text, vbCritical, MESSAGE_TITLE
    Else
        WriteEventLog text
    End If
End Sub

' Whether the host shows itself; one that cannot say counts as unseen, where no box may wait.
Private Function HostVisible() As Boolean
    On Error GoTo Unseen
    HostVisible = (Application.Visible <> 0)
Unseen:
End Function

' One error entry in the Application log under the product's source.
Private Sub WriteEventLog(ByVal text As String)
    On Error Resume Next
    Dim eventLog As LongPtr, textPointer As LongPtr
    eventLog = RegisterEventSourceW(0, StrPtr(EVENT_SOURCE))
    If eventLog = 0 Then Exit Sub
    textPointer = StrPtr(text)
    ReportEventW eventLog, EVENTLOG_ERROR_TYPE, 0, EVENT_ID_FAILURE, 0, 1, 0, textPointer, 0
    DeregisterEventSource eventLog
End Sub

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

' Whether the file exists; asked of the system, which takes every path (Dir$ raises on some).
Private Function FileExists(ByVal path As String) As Boolean
    Dim attributes As Long
    attributes = GetFileAttributesW(StrPtr(path))
    FileExists = attributes <> INVALID_FILE_ATTRIBUTES And (attributes And FILE_ATTRIBUTE_DIRECTORY) = 0
End Function

Private Function LoadFromFolder(ByVal folder As String, ByVal library As String) As Boolean
    Dim path As String, errorCode As Long
    path = folder & library
    If Not FileExists(path) Then
        ReportVistaplexFailure "Vistaplex cannot find " & path & "." & vbCrLf & vbCrLf & SETUP_AGAIN
        Exit Function
    End If
    If LoadLibraryW(StrPtr(path)) = 0 Then
        errorCode = Err.LastDllError
        If errorCode = ERROR_BAD_EXE_FORMAT Then
            ReportVistaplexFailure "Vistaplex needs the 64-bit edition of PowerPoint: " & path & " is a 64-bit library."
        Else
            ReportVistaplexFailure "Vistaplex cannot load " & path & " (system error " & errorCode & ")." & vbCrLf & vbCrLf & SETUP_AGAIN
        End If
        Exit Function
    End If
    LoadFromFolder = True
End Function

' Whether the core reports the package's version; a core without the version export is older.
Private Function VersionsMatch(ByVal corePath As String) As Boolean
    Dim buffer As String, length As Long, coreVersion As String
    buffer = String$(64, vbNullChar)
    On Error Resume Next
    length = CoreVistaplexAddInVersion(StrPtr(buffer), Len(buffer))
    If Err.Number <> 0 Then length = 0
    On Error GoTo 0
    If length > 0 Then coreVersion = Left$(buffer, length)
    If coreVersion = PACKAGE_VERSION Then
        VersionsMatch = True
        Exit Function
    End If
    If Len(coreVersion) = 0 Then coreVersion = "an older version"
    ReportVistaplexFailure "Vistaplex cannot start: its add-in package is version " & PACKAGE_VERSION & ", but " & _
                           corePath & " is " & IIf(length > 0, "version ", "") & coreVersion & "." & vbCrLf & vbCrLf & _
                           "A partial upgrade leaves parts of two versions. " & SETUP_AGAIN
End Function
