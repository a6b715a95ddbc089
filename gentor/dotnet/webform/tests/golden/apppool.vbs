Dim fso, resultfilename, cmdname, alltext, apppool, flag, flag1, flag2, retcode
resultfilename = WScript.Arguments(0)
cmdname = WScript.Arguments(1)
On Error Goto 0
Set fso = CreateObject("Scripting.FileSystemObject")
alltext = ReadResult()
flag = InStr(1, alltext, "applicationPool:")
If flag > 0 Then
	flag1 = InStr(flag, alltext, ":")
	flag2 = InStrRev(alltext, ")")
	If flag2 <= flag1 Then Fail "appcmd's listing names no application pool: " & alltext
	apppool = Mid(alltext, flag1 + 1, flag2 - flag1 - 1)
	If InStr(apppool, """") > 0 Or InStr(apppool, vbCr) > 0 Or InStr(apppool, vbLf) > 0 Then
		Fail "The application pool's name cannot stand in a command: " & apppool
	End If
	retcode = RunAppCmd("list apppool " & Quoted(apppool) & " /config >" & Quoted(resultfilename))
	If retcode <> 0 Then Fail "appcmd could not list the application pool " & apppool & ": " & retcode
	alltext = ReadResult()
	flag = InStr(1, alltext, "enable32BitAppOnWin64=""true""")
	flag1 = InStr(1, alltext, "managedPipelineMode=""Classic""")
	flag2 = InStr(1, alltext, "managedRuntimeVersion=""v4.0""")
	If flag = 0 Or flag1 = 0 Or flag2 = 0 Then
		retcode = RunAppCmd("set apppool " & Quoted(apppool) & " /Enable32BitAppOnWin64:true /managedPipelineMode:Classic /managedRuntimeVersion:v4.0")
		If retcode <> 0 Then Fail "appcmd could not set the application pool " & apppool & ": " & retcode
	End If
End If

Sub Fail(message)
	WScript.Echo message
	WScript.Quit 1
End Sub

Function Quoted(text)
	Quoted = """" & Replace(text, "%", "%%") & """"
End Function

Function ReadResult()
	Dim file
	ReadResult = ""
	If fso.GetFile(resultfilename).Size = 0 Then Exit Function
	Set file = fso.OpenTextFile(resultfilename, 1, False)
	ReadResult = file.ReadAll
	file.Close
End Function

Function RunAppCmd(arguments)
	Dim batch
	Set batch = fso.CreateTextFile(resultfilename & ".bat", True)
	batch.WriteLine Quoted(cmdname) & " " & arguments
	batch.Close
	RunAppCmd = CreateObject("WScript.Shell").Run("""" & resultfilename & ".bat""", 0, True)
	fso.DeleteFile resultfilename & ".bat", True
End Function
