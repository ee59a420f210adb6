#pragma once

#include "core/command.h"
#include "core/command_context.h"

#include <QObject>
#include <QString>

// Select Tag, Erase Tag and Jump to Anchor.
class TagCommands : public QObject {
    Q_OBJECT
  public:
    explicit TagCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void selectTag();
    void eraseTag();
    void jumpToAnchor();

  private:
    CommandContext context_;
};

// Find, Find Next and Replace, sharing the search string.
class SearchCommands : public QObject {
    Q_OBJECT
  public:
    explicit SearchCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void find();
    void findNext();
    void replace();

  private:
    // Selects the first occurrence of FindText after the selection; false when there is none.
    bool selectNext();

    CommandContext context_;
    // FindText: what Find and Replace asked for, for Find Next to look for again.
    QString findText_;
};
