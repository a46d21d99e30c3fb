#pragma once
// A list of names kept in one block of text. The ready-made lists (pictures, "By Song", an
// alphabetical range) hold hundreds of 30-character index names; a string each meant one heap
// allocation per name, which cost several times the read of the file the list comes from.
// Here the whole list is two allocations, and copies and moves stay safe because entries are
// kept as offsets into the text, not as pointers.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace featherly {

class NameList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const NameList* list, size_t at) : list_(list), at_(at) {}
        std::string_view operator*() const { return (*list_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++at_;
            return was;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const NameList* list_ = nullptr;
        size_t at_ = 0;
    };

    NameList() = default;
    NameList(std::initializer_list<std::string_view> names) {
        for (std::string_view n : names) push_back(n);
    }

    // Room for `count` names of about `width` characters each.
    void reserve(size_t count, size_t width) {
        text_.reserve(count * width);
        ends_.reserve(count);
    }
    void push_back(std::string_view name) {
        text_.append(name);
        ends_.push_back(static_cast<uint32_t>(text_.size()));
    }
    void clear() {
        text_.clear();
        ends_.clear();
    }

    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](size_t i) const {
        const uint32_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(begin, ends_[i] - begin);
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    bool operator==(const NameList& other) const {
        return text_ == other.text_ && ends_ == other.ends_;
    }

private:
    std::string text_;
    std::vector<uint32_t> ends_;
};

inline bool operator==(const NameList& list, const std::vector<std::string>& names) {
    if (list.size() != names.size()) return false;
    for (size_t i = 0; i < names.size(); ++i)
        if (list[i] != names[i]) return false;
    return true;
}

// Test failures print the names, not bytes.
inline std::ostream& operator<<(std::ostream& out, const NameList& list) {
    out << '{';
    for (size_t i = 0; i < list.size(); ++i) out << (i ? ", \"" : "\"") << list[i] << '"';
    return out << '}';
}

}  // namespace featherly
