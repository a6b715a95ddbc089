<%@ Page language="c#" %>
<html><head>
		<%-- User Defined JavaScript Files --%>
</head></html>
