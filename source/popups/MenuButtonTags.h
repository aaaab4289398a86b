#pragma once
// Tags of the main menu's buttons; the menu's one button callback dispatches on them.

enum eMenuButtonTag {
  kMenuTagPlayNow = 0,
  kMenuTagSurvival = 1,
  kMenuTagLittleOnes = 2,
  kMenuTagHelp = 4,
  kMenuTagSettings = 5,
  kMenuTagMoreGames = 6,
  kMenuTagClosePopup = 7,     // chapter and level popups
  kMenuTagChapterFirst = 8,   // chapters 1-5: 8-12
  kMenuTagChapterLast = 12,
  kMenuTagLevelBack = 13,     // level popup back to the chapters
  kMenuTagLevelFirst = 14,    // the chapter's ten levels: 14-23
  kMenuTagLevelLast = 23,
  kMenuTagHelpClose = 24,
  kMenuTagHelpPageFirst = 1000,  // help pages 1-6: 1000-1005
  kMenuTagHelpPageLast = 1005,
};
