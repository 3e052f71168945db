#pragma once
// A list of entries over pages: how many entries each page holds and what
// starts every page after the first.
#include <functional>

#include "printer/list_text.h"

struct PageLayout {
    int first_page = 50, later_pages = 52;  // entries on the first page and on every later one
    bool sheet_for_form_feed = false;       // on single sheets the next-sheet prompt stands in for the form feed
    // The page number "- 2 -", centred in number_width, with empty lines
    // before and after it; none where the page heading shows the number.
    bool page_number = true;
    int lines_before_number = 0;
    int number_width = 80;
    int lines_after_number = 2;
};

class PagedList {
  public:
    // `page_heading`, where given, stands at the top of every later page.
    PagedList(ListText& list, const PageLayout& layout, std::function<void()> page_heading = {});

    // After each entry, where the list knows whether another follows: when
    // the entry fills its page and another follows, the next page starts.
    void entry_done(bool another_follows);
    // Before each entry, where the list does not know that: when the
    // entries so far fill the page, the next page starts.
    void entry_starts();
    // Ends the page: form feed, the next sheet on single sheets, the page
    // number, and the page heading.
    void next_page();

  private:
    int page_holds() const { return page_ == 1 ? layout_.first_page : layout_.later_pages; }

    ListText& list_;
    PageLayout layout_;
    std::function<void()> page_heading_;
    int page_ = 1;
    int on_page_ = 0;
};
