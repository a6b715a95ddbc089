' Asks the WSDL component, created by its ProgID, for the generated sources of one port and
' writes them in the listing form of the golden files: the proxy source, a line break, then per
' structure source a line "---" and the source. The service list goes to the console.
' Usage: cscript //nologo proxy-listing.vbs <location> <service> <port> <proxy name> <output file>
Option Explicit

Dim args, component, services, source, structures, listing, index, stream
Set args = WScript.Arguments
If args.Count <> 5 Then
  WScript.Echo "usage: proxy-listing.vbs <location> <service> <port> <proxy name> <output file>"
  WScript.Quit 2
End If

Set component = CreateObject("WMWSDLclientobj.WMWSDLclientobj.1")
If Not component.ParseFile(args(0)) Then
  WScript.Echo "The document " & args(0) & " did not load."
  WScript.Quit 1
End If
If Not component.GetServiceList(services) Then WScript.Quit 1
WScript.Echo "Services: " & services
If Not component.ReadServiceDesc(args(1), args(2)) Then
  WScript.Echo "The service " & args(1) & " has no SOAP port " & args(2) & "."
  WScript.Quit 1
End If
If Not component.GetDescription(args(3), source) Then
  WScript.Echo "No proxy source."
  WScript.Quit 1
End If

listing = source & vbLf
component.GetStructDefinition structures
WScript.Echo "Structure sources: VarType " & VarType(structures) & " (8200: an array of strings)"
' Wine's VBScript cannot index an array of BSTR (only arrays of variants): there the listing
' holds the proxy source alone, and the structure sources are checked by the C++ client.
On Error Resume Next
Dim count
count = UBound(structures) - LBound(structures) + 1
If Err.Number = 0 Then
  For index = LBound(structures) To UBound(structures)
    listing = listing & "---" & vbLf & structures(index)
  Next
  WScript.Echo count & " structure sources."
Else
  WScript.Echo "This VBScript engine cannot index the array."
End If
Err.Clear
On Error GoTo 0

' The sources of the sample documents are ASCII: the file holds exactly the characters generated.
Set stream = CreateObject("Scripting.FileSystemObject").CreateTextFile(args(4), True, False)
stream.Write listing
stream.Close
