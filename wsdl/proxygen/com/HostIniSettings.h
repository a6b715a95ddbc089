// Settings that the host keeps in zv.ini beside its executable.
#pragma once

namespace wsproxy {

// Section "Web Service", key "OmitSoapParameterType": true when the value is non-zero. Read
// afresh for every proxy source, so an edit of the file counts at once; a missing file or key
// reads as 0.
bool ReadOmitSoapParameterType();

}  // namespace wsproxy
