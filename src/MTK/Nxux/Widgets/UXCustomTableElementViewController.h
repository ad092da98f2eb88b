#pragma once
// The controller of one row of a custom table list: a small screen of its own, loaded from
// the layout named after its class, that fills itself from the row index it is given.
// Controllers are owned by their cells and reused with them.

#include "Platform/UI/Containers/IndexPath.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Views/ViewController.h"

#include <any>
#include <memory>

class UXCustomTableListHelper;

class UXCustomTableElementViewController : public Platform::UI::ViewController {
public:
    std::string className() const override { return "UXCustomTableElementViewController"; }
    // The layout the row is loaded from: the class's own name.
    virtual std::string nibName() const { return className(); }
    void loadView() override;

    // Called when the controller is made for a row and each time its cell is reused or
    // reloaded; subclasses fill the row here.
    virtual void elementDidLoad() {}
    void elementDidReload() { elementDidLoad(); }
    void cellDidChangeSelect() { elementDidReload(); }

    // Ask the list to select this row, with or without telling its delegate.
    void selectCell();
    void selectCellNoAction();
    bool isSelected() const;
    // The list's model object for this row; empty when it has none.
    std::any elementArrayObject() const;

    int elementIndex = 0;
    Platform::UI::TableViewCell* cell = nullptr;
    Platform::UI::TableView* parentTable = nullptr;
    Platform::UI::IndexPath cellPath;
    std::any commonID;
    std::weak_ptr<UXCustomTableListHelper> helper;
};
