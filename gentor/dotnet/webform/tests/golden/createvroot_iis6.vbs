Dim webSite, vRoot, vBaseDir, WshShell, cmd, result
On Error Resume Next
Set webSite = GetObject("IIS://" & "web""01" & "/w3svc/3")
If Err.Number <> 0 Or Not IsObject(webSite) Then
	WScript.Echo "Unable to locate the web site 3 on " & "web""01" & ". IIS must be installed."
	WScript.Quit 1
End If
Set vRoot = webSite.GetObject("IIsWebVirtualDir", "Root")
Err.Clear
Set vBaseDir = GetObject(vRoot.ADsPath & "/shop")
If Err.Number <> 0 Then
	Err.Clear
	Set vBaseDir = vRoot.Create("IIsWebVirtualDir", "shop")
End If
vBaseDir.AccessRead = True
vBaseDir.AccessFlags = 529
vBaseDir.AppCreate False
vBaseDir.SetInfo
If Err.Number <> 0 Then
	WScript.Echo "Cannot create the virtual directory shop: " & Err.Description
	WScript.Quit 1
End If
Set WshShell = CreateObject("WScript.Shell")
cmd = "cmd /C ""%systemroot%\Microsoft.NET\Framework\v4.0.30319\aspnet_regiis.exe"" -s w3svc/3/root/shop"
result = WshShell.Run(cmd, 0, True)
If result <> 0 Then
	WScript.Echo "aspnet_regiis failed with " & result
	WScript.Quit 1
End If
