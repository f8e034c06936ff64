#include "lines/GetTrackID.h"

// Defined here so that the class's virtual table lives in one object file.
GetTrackID::~GetTrackID() = default;
