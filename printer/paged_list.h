#pragma once
// A list of entries over pages: how many entries each page holds and what
// starts every page after the first.
#include <functional>

#include "printer/list_text.h"

struct PageLayout {
    int first_page = 50, later_pages = 52;  // entries on the first page and on every later one
    int lines_before_number = 0;            // empty lines between the form feed and the page number
    int number_width = 80;                  // the page number is centred in it
    int lines_after_number = 2;
    bool sheet_for_form_feed = false;  // on single sheets the next-sheet prompt stands in for the form feed
};

class PagedList {
  public:
    // `page_heading`, where given, stands at the top of every later page.
    PagedList(ListText& list, const PageLayout& layout, std::function<void()> page_heading = {});

    // After each entry; when it fills its page and another follows, the next page starts.
    void entry_done(bool another_follows);
    // Ends the page: form feed, the next sheet on single sheets, the page
    // number, and the page heading.
    void next_page();

  private:
    ListText& list_;
    PageLayout layout_;
    std::function<void()> page_heading_;
    int page_ = 1;
    int on_page_ = 0;
};
