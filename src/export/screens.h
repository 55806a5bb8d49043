// The export program's screens: the logo panel, the main screen, the drive list with its wait
// and the export dialog around the file-name field.
#pragma once

#include "export/state.h"

namespace exportfile {

// The body of every screen: a black field with a thin rim, the flag bars, the logos and the
// society's age. Both numbers are taken and not used (the main routine passes 3 and 0).
void DrawLogoPanelExport(ExportState& s, int unused1, int unused2);

// Row 1 (date and heading) and the logo panel.
void DrawMainScreen(ExportState& s);

// The list box of the offered drives with entry 1 highlighted.
void DrawDriveList(ExportState& s);

enum class ListAction { Choose, Back, Next, Previous };
// Highlights the selection and waits for a key, a wheel step in the list or a double click.
ListAction WaitDriveList(ExportState& s);
// Every entry plain again, then the next (or previous) one selected, round the list.
void MoveSelection(ExportState& s, ListAction action);

// The dialog around the field: heading, box and the chosen drive.
void DrawExportDialog(ExportState& s);
// The four lines under the box that ask for the contest call as the name of a Cabrillo log.
void ShowContestCallWarning(ExportState& s);

}  // namespace exportfile
