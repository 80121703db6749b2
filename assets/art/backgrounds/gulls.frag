<g fill="none" stroke="{{OUTLINE}}" stroke-width="1.2" stroke-linecap="round">
<path d="M {{F*6+60}} {{S*3+40}} q 4 -4 8 0 q 4 -4 8 0 M {{F*6+180}} {{C*3+28}} q 3 -3 6 0 q 3 -3 6 0"/>
</g>
