Attribute VB_Name = "VistaplexRibbon"
' The callbacks of the add-in's ribbon tab (customUI/customUI14.xml), with the signatures the
' ribbon calls them with.
Option Explicit

' How long the monitor numbers stay on the monitors.
Private Const MONITOR_NUMBER_SECONDS As Long = 3

' The "Monitor numbers" button: every monitor shows its number.
Public Sub OnShowMonitorNumbers(control As IRibbonControl)
    If Not LoadVistaplexLibraries() Then Exit Sub
    ShowMonitorNumbers MONITOR_NUMBER_SECONDS
End Sub
