/*
 * Counts the entries on the current page and breaks to the next when it is full, writing through
 * the ListText it was given. A list calls either entry_done or entry_starts for an entry, as both
 * count it.
 */
#include "printer/paged_list.h"

#include <utility>

PagedList::PagedList(ListText& list, const PageLayout& layout, std::function<void()> page_heading)
    : list_(list), layout_(layout), page_heading_(std::move(page_heading)) {}

void PagedList::entry_done(bool another_follows) {
    ++on_page_;
    if (another_follows && on_page_ == page_holds()) next_page();
}

void PagedList::entry_starts() {
    if (on_page_ == page_holds()) next_page();
    ++on_page_;
}

void PagedList::next_page() {
    const bool single_sheets = list_.single_sheets();
    if (!(single_sheets && layout_.sheet_for_form_feed)) list_.form_feed();
    if (single_sheets) list_.next_sheet();
    // Counted up before the number is printed, so the first break shows 2.
    ++page_;
    if (layout_.page_number) {
        list_.empty_lines(layout_.lines_before_number);
        list_.page_number(page_, layout_.number_width);
        list_.empty_lines(layout_.lines_after_number);
    }
    if (page_heading_) page_heading_();
    on_page_ = 0;
}
