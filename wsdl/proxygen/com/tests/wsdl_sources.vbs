' Drives WMWSDLclientobj the way a script host does: creates it by ProgID, loads a WSDL
' document, selects a service and port and prints what the object answers, ending with the
' generated Quillon proxy source.
'
'   cscript //nologo wsdl_sources.vbs location proxyname [service port]
'
' Without service and port the first service and its first port are taken. Exit code 1 when
' the document does not load or the port cannot be selected.
Option Explicit

Function FirstWord(list)
  Dim blank
  blank = InStr(list, " ")
  If blank > 0 Then FirstWord = Left(list, blank - 1) Else FirstWord = list
End Function

Dim args, client, location, proxyName, service, port, services, ports
Set args = WScript.Arguments
location = args(0)
proxyName = args(1)

Set client = CreateObject("WMWSDLclientobj.WMWSDLclientobj.1")
If Not client.ParseFile(location) Then
  WScript.Echo "ParseFile: False"
  WScript.Quit 1
End If

services = ""
ports = ""
client.GetServiceList services
If args.Count >= 4 Then
  service = args(2)
  port = args(3)
Else
  service = FirstWord(services)
End If
client.GetPortList service, ports
If args.Count < 4 Then port = FirstWord(ports)
WScript.Echo "Services: " & services
WScript.Echo "Ports of " & service & ": " & ports
If Not client.ReadServiceDesc(service, port) Then
  WScript.Echo "ReadServiceDesc " & service & " " & port & ": False"
  WScript.Quit 1
End If

Dim host, uri, portNumber, style
host = ""
uri = ""
portNumber = 0
client.GetSOAPAddress host, uri, portNumber
WScript.Echo "Address: " & host & " " & portNumber & " " & uri
style = ""
client.GetSOAPBindingStyle style
WScript.Echo "Binding style: " & style

' The structure sources come as an array of texts (VarType 8200, vbArray + vbString). Wine's
' VBScript cannot index nor enumerate an array of BSTR (only arrays of variants), so their text
' is compared with the golden files by the C++ client instead.
Dim structures
client.GetStructDefinition structures
WScript.Echo "Structures: " & VarType(structures)

Dim source
source = ""
WScript.Echo "Proxy " & proxyName & ": " & client.GetDescription(proxyName, source)
WScript.Echo source
