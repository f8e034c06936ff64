#include "missions/GetMissionID.h"

// Defined here so that the class's virtual table lives in one object file.
GetMissionID::~GetMissionID() = default;
