#pragma once
// Every fallible step of SELVA-TRIX has a place; the problem box shows its
// number after "Zeile". The handler answers some places specially.
enum class Place : int {
    // Start-up and the setup editor: the profile.
    OpenProfile = 201,
    ReadProfilePath = 202,
    ReadProfileHeader = 203,
    ReadProfileLowestGrade = 204,
    ReadProfileHighestGrade = 205,
    DeletePathFiles = 208,
    RemovePathFolder = 209,
    SetupOpenProfile = 230,
    SetupReadProfilePath = 231,
    SetupReadProfileHeader = 232,
    SetupReadProfileLowestGrade = 233,
    SetupReadProfileHighestGrade = 234,

    // Shell: configuration and counters.
    OpenColourScheme = 240,
    ReadColourScheme = 241,
    SaveProfile = 242,
    WriteColourScheme = 243,
    ReadCounters = 250,
    ReadRecordToMove = 252,
    EndPrinterJob = 260,

    // Projects.
    ReadProject = 400,
    CommitProject = 410,
    CommitProjectDeletion = 411,
    ReleaseReadStudent = 402,

    // Students and wishes.
    ReadStudent = 500,
    DeleteReadProject = 502,
    ReadGradeTable = 504,
    CommitStudent = 520,
    CommitStudentDeletion = 521,
    CommitWishes = 522,
    CommitSortOrder = 523,
    OpenSortOrder = 510,
    OpenStudentNumbers = 511,
    ReadSortKey = 512,

    // Allocation.
    OpenAllocationOrder = 600,
    ClearProjectAllocation = 601,
    ClearStudentAllocation = 602,
    ReadProjectMaximum = 603,
    ReadStudentWishes = 605,
    ReadAllocationOrder = 606,
    ReadAllocatedCount = 607,
    ReadAllocatedProject = 608,
    AnalysisReadStudent = 610,
    CollectReadStudent = 620,
    PlacementReadProject = 621,
    MoveReadStudent = 630,
    CommitAllocation = 640,
    CommitPlacement = 641,
    CommitMove = 642,

    // Data-path manager.
    FileTest = 701,
    DirectoryTest = 702,
    MakePathFolder = 703,
    OpenDataFile = 705,
    LockPathFolder = 706,
    HintEditorOpen = 710,
    HintEditorRead = 711,
    DeleteSortOrder = 718,
    OpenCopyFile = 720,
    OpenCopyStudentNumbers = 725,
    ReadCopyRecord = 721,
    DeleteCopySortOrder = 724,
    CommitHintText = 730,
    CommitCopy = 731,

    // Printed lists: the hint text block, and the lines of each list.
    OpenHintText = 900,
    ReadHintText = 901,
    OpenPrintOrder = 902,
    ReadPrintOrder = 903,
    PrintProjectList = 910,
    PrintWishEvaluation = 911,
    PrintStudentList = 912,
    PrintWishLists = 913,
    PrintAllocationLists = 914,
    PrintWithoutWishList = 915,
    PrintRemainingList = 916,
};
