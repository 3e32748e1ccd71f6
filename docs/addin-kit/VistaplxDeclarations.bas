Attribute VB_Name = "VistaplxDeclarations"
' Declarations of every export of Vistaplx.dll (64-bit Office, VBA 7).
' Generated from the library's export table; do not edit by hand.
' Texts go in with StrPtr(text); text results need a buffer String of enough characters
' passed as StrPtr(buffer), and the result is the length to keep:
'     Dim n As Long, folder As String
'     folder = String$(1024, vbNullChar)
'     n = GetMessagesFolder(StrPtr(folder)): folder = Left$(folder, n)
' CreateNewSyncGroupId writes 8-bit text: pass a String of 39 characters; the GUID is its first 38.
' 16-bit booleans come back as Integer, 32-bit ones as Long; both are -1 for true and 0 for false.
Option Explicit

Public Declare PtrSafe Sub InitializeVistaplex Lib "Vistaplx.dll" ()
Public Declare PtrSafe Sub ShutdownVistaplex Lib "Vistaplx.dll" ()
Public Declare PtrSafe Sub StartVistaplexSession Lib "Vistaplx.dll" ()
Public Declare PtrSafe Sub EndVistaplexSession Lib "Vistaplx.dll" ()
Public Declare PtrSafe Function RegisterSlideShowWindow Lib "Vistaplx.dll" (ByVal Wnd As LongPtr) As Integer
Public Declare PtrSafe Function DeregisterSlideShowWindow Lib "Vistaplx.dll" (ByVal Wnd As LongPtr) As Long
Public Declare PtrSafe Function VistaplexSlideShowStarted Lib "Vistaplx.dll" () As Long
Public Declare PtrSafe Sub VistaplexSlideShowsTerminated Lib "Vistaplx.dll" ()
Public Declare PtrSafe Sub StartVistaplex Lib "Vistaplx.dll" ()
Public Declare PtrSafe Sub EndVistaplex Lib "Vistaplx.dll" ()
Public Declare PtrSafe Function GetSSWHandle Lib "Vistaplx.dll" (ByVal SlideShowWindow As Variant) As LongPtr
Public Declare PtrSafe Sub SetVistaplexExtents Lib "Vistaplx.dll" (ByVal SlideShowWindow As Variant, ByVal Left As Long, ByVal Top As Long, ByVal Width As Long, ByVal Height As Long)
Public Declare PtrSafe Sub SwitchToWindow Lib "Vistaplx.dll" (ByVal Wnd As LongPtr)
Public Declare PtrSafe Sub FitInBox Lib "Vistaplx.dll" (ByVal ContentWidth As Single, ByVal ContentHeight As Single, ByVal BoxWidth As Single, ByVal BoxHeight As Single, ByRef FittedWidth As Single, ByRef FittedHeight As Single)
Public Declare PtrSafe Sub CreateNewSyncGroupId Lib "Vistaplx.dll" (ByVal Buffer As String)
Public Declare PtrSafe Function GetTextWidth Lib "Vistaplx.dll" (ByVal Text As LongPtr, ByVal FontName As LongPtr, ByVal PointSize As Long) As Long
Public Declare PtrSafe Function GetMonitorCount Lib "Vistaplx.dll" () As Long
Public Declare PtrSafe Sub GetMonitorInfo Lib "Vistaplx.dll" (ByVal MonitorNumber As Long, ByRef Left As Long, ByRef Top As Long, ByRef Width As Long, ByRef Height As Long)
Public Declare PtrSafe Function GetVirtualWidth Lib "Vistaplx.dll" () As Long
Public Declare PtrSafe Function GetVirtualHeight Lib "Vistaplx.dll" () As Long
Public Declare PtrSafe Sub ShowMonitorNumbers Lib "Vistaplx.dll" (ByVal Seconds As Long)
Public Declare PtrSafe Function ShowMessageDialog Lib "Vistaplx.dll" (ByVal LocaleId As Long, ByVal OwnerWindow As LongPtr, ByVal DefaultText As LongPtr, ByVal Caption As LongPtr, ByVal MessageId As Long, ByVal Flags As Long) As Long
Public Declare PtrSafe Function FormatMessageDialog Lib "Vistaplx.dll" (ByVal LocaleId As Long, ByVal OwnerWindow As LongPtr, ByVal DefaultText As LongPtr, ByVal Caption As LongPtr, ByVal Arg1 As LongPtr, ByVal MessageId As Long, ByVal Flags As Long) As Long
Public Declare PtrSafe Function GetLocaleCaptionWS Lib "Vistaplx.dll" (ByVal LocaleId As Long, ByVal MessageId As Long, ByVal DefaultText As LongPtr, ByVal Buffer As LongPtr) As Long
Public Declare PtrSafe Function FormatLocaleCaptionWS Lib "Vistaplx.dll" (ByVal LocaleId As Long, ByVal MessageId As Long, ByVal DefaultText As LongPtr, ByVal Buffer As LongPtr, ByVal Arg1 As LongPtr, ByVal Arg2 As LongPtr) As Long
Public Declare PtrSafe Function GetMessagesFolder Lib "Vistaplx.dll" (ByVal Buffer As LongPtr) As Long
Public Declare PtrSafe Function UserAppDataFolder Lib "Vistaplx.dll" (ByVal Buffer As LongPtr) As Long
Public Declare PtrSafe Function RelativePath Lib "Vistaplx.dll" (ByVal BaseName As LongPtr, ByVal DestName As LongPtr, ByVal Buffer As LongPtr) As Long
Public Declare PtrSafe Function CreateNotesView Lib "Vistaplx.dll" (ByVal Left As Long, ByVal Top As Long, ByVal Width As Long, ByVal Height As Long) As LongPtr
Public Declare PtrSafe Sub DestroyNotesView Lib "Vistaplx.dll" (ByVal View As LongPtr)
Public Declare PtrSafe Sub SetNotesTitle Lib "Vistaplx.dll" (ByVal View As LongPtr, ByVal Title As LongPtr)
Public Declare PtrSafe Sub SetNotesText Lib "Vistaplx.dll" (ByVal View As LongPtr, ByVal Text As LongPtr)
Public Declare PtrSafe Sub ShowNotesView Lib "Vistaplx.dll" (ByVal View As LongPtr)
Public Declare PtrSafe Sub HideNotesView Lib "Vistaplx.dll" (ByVal View As LongPtr)
Public Declare PtrSafe Function CreateSlidePreviewForm Lib "Vistaplx.dll" (ByVal Left As Long, ByVal Top As Long, ByVal Width As Long, ByVal Height As Long) As LongPtr
Public Declare PtrSafe Sub UpdateSlidePreviewForm Lib "Vistaplx.dll" (ByVal Preview As LongPtr, ByVal Caption As LongPtr, ByVal PictureFile As LongPtr)
Public Declare PtrSafe Sub DestroySlidePreviewForm Lib "Vistaplx.dll" (ByVal Preview As LongPtr)
Public Declare PtrSafe Sub LChDir Lib "Vistaplx.dll" (ByVal Folder As LongPtr)
Public Declare PtrSafe Sub LMkDir Lib "Vistaplx.dll" (ByVal Folder As LongPtr)
Public Declare PtrSafe Sub LForceMkDir Lib "Vistaplx.dll" (ByVal Folder As LongPtr)
Public Declare PtrSafe Function LCurDir Lib "Vistaplx.dll" (ByVal Buffer As LongPtr) As Long
Public Declare PtrSafe Function LFolderExists Lib "Vistaplx.dll" (ByVal Folder As LongPtr) As Integer
Public Declare PtrSafe Function LFileExists Lib "Vistaplx.dll" (ByVal FileName As LongPtr) As Integer
Public Declare PtrSafe Sub LDeleteFile Lib "Vistaplx.dll" (ByVal FileName As LongPtr)
Public Declare PtrSafe Sub CreateUnicodeIniFile Lib "Vistaplx.dll" (ByVal FileName As LongPtr)
Public Declare PtrSafe Function FileOpenDialog Lib "Vistaplx.dll" (ByVal Buffer As LongPtr) As Long
Public Declare PtrSafe Function FileSaveDialog Lib "Vistaplx.dll" (ByVal Buffer As LongPtr) As Long
Public Declare PtrSafe Function InsertMovieDialog Lib "Vistaplx.dll" (ByVal Buffer As LongPtr) As Long
