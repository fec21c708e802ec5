# The same quiz written the plainest way in Tk, as a yardstick for the
# benchmark: stock widgets placed at the layout's pixels, the hub the main
# window, withdrawn while a ticket window is open, a new toplevel for every
# ticket, destroyed when it is left, and the scores written when the hub
# comes back. No timers: a click on the credits brings the menu.
#
#   wish tk_peer.tcl     (tk_peer_data.tcl, written at build time, lies beside it)

source -encoding utf-8 [file join [file dirname [info script]] tk_peer_data.tcl]

set default_font {{DejaVu Sans} -12}
option add *Font $default_font
option add *highlightThickness 0

# The path of an element's widget (Tk's names start in lower case).
proc element {parent name} {
    return [expr {$parent eq "." ? ".w$name" : "$parent.w$name"}]
}

# Makes the widgets of a window's rows under parent (. or a toplevel), at
# their pixels; buttons, boxes and frames above labels and shapes, a
# frame's elements above the frame.
proc make_elements {window parent} {
    global places under
    set rows [dict get $window rows]
    set back [dict get $window bg]
    foreach pass {0 1 2} {
        foreach row $rows {
            dict with row {}
            set above [expr {$kind in {button textbox frame}}]
            set row_pass [expr {$container ne "" ? 2 : $above}]
            if {$row_pass != $pass} continue
            set w [element $parent $name]
            set colour $bg
            if {$colour eq ""} {
                set colour [expr {$container ne "" ? [[element $parent $container] cget -bg] : $back}]
            }
            switch $kind {
                label {
                    label $w -text $caption -wraplength $width -font $font -fg $fg -bg $colour \
                        -justify [expr {$centre ? "center" : "left"}] \
                        -anchor [expr {$centre ? "n" : "nw"}] -borderwidth 0 -padx 0 -pady 0
                }
                button {
                    button $w -text $caption -wraplength [expr {$width - 10}] -bg $colour \
                        -activebackground $colour -padx 0 -pady 0
                }
                textbox {
                    entry $w -state disabled -textvariable ::texts($w)
                }
                frame {
                    labelframe $w -text $caption -font $font -fg $fg -bg $colour
                }
                shape {
                    frame $w -bg $colour
                }
            }
            if {!$enabled && $kind ne "textbox"} { $w configure -state disabled }
            dict set places $w [list -x $x -y $y -width $width -height $height]
            if {$container ne ""} { dict lappend under [element $parent $container] $w }
            if {$container ne ""} {
                set visible [expr {$visible && [winfo manager [element $parent $container]] ne ""}]
            }
            if {$visible} { place $w {*}[dict get $places $w] }
        }
    }
}

# Shows or hides an element, and with a frame the elements in it.
proc set_shown {parent name shown} {
    global places under
    set w [element $parent $name]
    set ws [list $w]
    if {[dict exists $under $w]} { lappend ws {*}[dict get $under $w] }
    foreach w $ws {
        if {$shown} { place $w {*}[dict get $places $w] } else { place forget $w }
    }
}

proc centre {window width height} {
    set x [expr {([winfo screenwidth $window] - $width) / 2}]
    set y [expr {([winfo screenheight $window] - $height) / 2}]
    wm geometry $window +$x+$y
}

proc show_menu {} {
    global hub
    set_shown . [dict get $hub credits] 0
    set_shown . Command1 0
    foreach name [dict get $hub menu_view] { set_shown . $name 1 }
}

proc show_credits {} {
    global hub taken
    if {$taken == 13} return
    foreach name [dict get $hub menu_view] { set_shown . $name 0 }
    set_shown . [dict get $hub credits] 1
    set_shown . Command1 1
}

proc open_ticket {k} {
    global hub tickets red
    set button [element . [lindex [dict get $hub ticket_buttons] [expr {$k - 1}]]]
    $button configure -bg $red -activebackground $red -state disabled
    wm withdraw .

    set ticket [dict get $tickets $k]
    toplevel .t -width [dict get $ticket width] -height [dict get $ticket height] \
        -bg [dict get $ticket bg]
    make_elements $ticket .t
    foreach q {0 1 2} {
        foreach answer [lindex [dict get $ticket answers] $q] {
            [element .t $answer] configure -command [list answer $k $q $answer]
        }
    }
    [element .t [dict get $ticket results]] configure -command [list leave_ticket $k]
    centre .t [dict get $ticket width] [dict get $ticket height]
}

proc answer {k q button} {
    global tickets points
    set ticket [dict get $tickets $k]
    if {$button eq [lindex [dict get $ticket scoring] $q]} {
        dict incr points $k
        dict incr points total
    }
    foreach answer [lindex [dict get $ticket answers] $q] { set_shown .t $answer 0 }
    set_shown .t [lindex [dict get $ticket questions] $q] 0
    if {$q < 2} {
        foreach answer [lindex [dict get $ticket answers] [expr {$q + 1}]] { set_shown .t $answer 1 }
        set_shown .t [lindex [dict get $ticket questions] [expr {$q + 1}]] 1
    } else {
        set_shown .t [dict get $ticket results] 1
    }
}

proc leave_ticket {k} {
    global hub points taken texts places under
    destroy .t
    foreach w [dict keys $places .t.*] { dict unset places $w }
    foreach w [dict keys $under .t.*] { dict unset under $w }
    incr taken
    set texts([element . [lindex [dict get $hub results_boxes] [expr {$k - 1}]]]) [dict get $points $k]
    set total [element . [dict get $hub total_box]]
    if {[dict get $points total] > 0} { set texts($total) [dict get $points total] }
    if {$taken == 13} {
        foreach name [dict get $hub menu_view] { set_shown . $name 0 }
        [element . [dict get $hub final_total]] configure -text $texts($total)
        set_shown . [dict get $hub final_panel] 1
        set_shown . [dict get $hub exit_button] 1
    }
    wm deiconify .
}

set places [dict create]
set under [dict create]
set taken 0
set points [dict create total 0]
for {set k 1} {$k <= 13} {incr k} { dict set points $k 0 }

wm withdraw .
. configure -width [dict get $hub width] -height [dict get $hub height] -bg [dict get $hub bg]
wm resizable . 0 0
menu .menubar -tearoff 0
menu .menubar.menu -tearoff 0
.menubar add cascade -label [lindex $menu 1] -menu .menubar.menu
.menubar.menu add command -label [lindex $menu 3] -command exit
.menubar.menu add command -label [lindex $menu 5] -command show_credits
. configure -menu .menubar
make_elements $hub .
bind [element . [dict get $hub credits]] <ButtonRelease-1> show_menu
[element . Command1] configure -command show_menu
[element . [dict get $hub exit_button]] configure -command exit
for {set k 1} {$k <= 13} {incr k} {
    [element . [lindex [dict get $hub ticket_buttons] [expr {$k - 1}]]] configure \
        -command [list open_ticket $k]
    set texts([element . [lindex [dict get $hub results_boxes] [expr {$k - 1}]]]) 0
}
set texts([element . [dict get $hub total_box]]) ""
update idletasks
centre . [dict get $hub width] [expr {[dict get $hub height] + [winfo reqheight .menubar]}]
wm deiconify .
